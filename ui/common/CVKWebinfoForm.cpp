/*
 * Turns a plain text file named in the scene arguments into an HTML page in the app data folder
 * and shows it in a web view under a titled header. OnSceneActivatedN stores the title and the
 * path, and UpdateBody refreshes the header. It then calls ConvertTextFileToHtml, which picks the
 * text's encoding, builds `__body` and hands it to WritePage. Finally it loads the written file
 * with `__encodingName` as the view's default text encoding. The helpers in the anonymous
 * namespace each turn one kind of input bytes into escaped body text with "<BR>" line breaks.
 */
#include "CVKWebinfoForm.h"

#include "CJXSizeRepository.h"
#include "CJXUtil.h"
#include "CVKFileBytes.h"
#include "CommonFormConstants.h"
#include "PrefixSqelog.h"

#include <Sim/ReplyLimit.h>
#include <Tizen/App/App.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Io/File.h>
#include <Tizen/Text/Encoding.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Web/Controls/Web.h>
#include <Tizen/Web/Controls/WebSetting.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <string>

using namespace Tizen::Ui;
using namespace Tizen::Ui::Controls;
using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using Tizen::Graphics::Rectangle;
using Tizen::Web::Controls::Web;
using Tizen::Web::Controls::WebSetting;

// Kept outside the anonymous namespace so the header's extern declaration links to it. GetPagePath
// appends it to the data path, so the page is written and loaded under one name.
const wchar_t* const TncContents_ConvertHtml = L"TncContentsHtml.html";

namespace {

// Wide-character page prefix: WritePage re-encodes the whole page afterwards, so this text ends up
// in UTF-8 or UTF-16 bytes matching the byte-order mark chosen there.
const wchar_t* const kPageHeader =
    L"<html>\n"
    L"<head>\n"
    L"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, user-scalable=no\">\n"
    L"</head>\n"
    L"<body style = \"word-wrap:break-word; break-word:keep-all\" bgcolor=\"#00000000\" text=\"FFFFFFFF\">\n";
const wchar_t* const kPageFooter = L"</body>\n</html>\n";
const wchar_t* const kLineBreak = L"<BR>";

// These are the values for WritePage's int argument. Any value other than the two UTF-16 ones
// falls into its UTF-8 branch.
enum PageEncoding { PAGE_UTF8 = 0, PAGE_UTF16LE = 1, PAGE_UTF16BE = 2 };

// The text as it may stand in the page's body.
void AppendEscaped(std::wstring& out, wchar_t c) {
    // Only these five characters change, so "a<b" becomes "a&lt;b". Every other character, newline
    // included, passes through as it is.
    switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&#39;"; break;
        default: out += c; break;
    }
}

// Lines as the platform's line reader returns them (each with its "\n"), each
// escaped and followed by "<BR>".
std::wstring LinesToBody(const std::wstring& text) {
    std::wstring body;
    std::size_t start = 0;
    // Worked example: "ab\ncd" gives "ab\n<BR>cd<BR>". A last line without a newline still gets
    // its "<BR>", and an empty text gives an empty body.
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        // End is one past the newline, so the newline stays in the body ahead of its "<BR>".
        // Without a further newline, the rest of the text is the last line.
        end = end == std::wstring::npos ? text.size() : end + 1;
        for (std::size_t i = start; i < end; ++i) {
            AppendEscaped(body, text[i]);
        }
        body += kLineBreak;
        start = end;
    }
    return body;
}

// UTF-16 code units (in the text's byte order) to a body: CR LF, a lone CR and a
// lone LF each become one "<BR>"; pairs of surrogates one character.
std::wstring Utf16ToBody(const unsigned char* p, std::size_t n, bool bigEndian) {
    // Reads the two bytes at i in the text's order. The bytes 41 00 give 0x0041 when read
    // little-endian and 0x4100 when read big-endian.
    auto unit = [&](std::size_t i) -> unsigned { return bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]); };
    std::wstring body;
    // Count rounds down, so a trailing odd byte has no unit and is not read.
    const std::size_t count = n / 2;
    for (std::size_t k = 0; k < count; ++k) {
        const unsigned u = unit(2 * k);
        // A CR followed by LF skips the LF by advancing k, so the pair yields a single break.
        // These UTF-16 paths put no newline before "<BR>", unlike LinesToBody.
        if (u == 0x0D) {
            body += kLineBreak;
            if (k + 1 < count && unit(2 * (k + 1)) == 0x0A) {
                ++k;
            }
        } else if (u == 0x0A) {
            body += kLineBreak;
        } else if (u >= 0xD800 && u <= 0xDBFF && k + 1 < count && unit(2 * (k + 1)) >= 0xDC00 &&
                   unit(2 * (k + 1)) <= 0xDFFF) {
            const unsigned low = unit(2 * (k + 1));
            // Worked example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Keeping
            // that value needs a wchar_t wider than 16 bits.
            body += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A high surrogate without a following low one, or a lone low surrogate, becomes
            // U+FFFD.
            body += static_cast<wchar_t>(0xFFFD);
        } else {
            AppendEscaped(body, static_cast<wchar_t>(u));
        }
    }
    return body;
}

// Writes one 16-bit unit as two bytes, the high byte first only for big-endian.
void PutUtf16(std::string& out, unsigned u, bool bigEndian) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
        out += hi;
        out += lo;
    } else {
        out += lo;
        out += hi;
    }
}

// This is the inverse of the pairing in Utf16ToBody. 0x1F600 becomes 0xD83D then 0xDE00, while
// characters below 0x10000 go out as one unit.
std::string ToUtf16(const std::wstring& text, bool bigEndian) {
    std::string out;
    for (wchar_t c : text) {
        const unsigned cp = static_cast<unsigned>(c);
        if (cp >= 0x10000) {
            PutUtf16(out, 0xD800 + ((cp - 0x10000) >> 10), bigEndian);
            PutUtf16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), bigEndian);
        } else {
            PutUtf16(out, cp, bigEndian);
        }
    }
    return out;
}

// The whole file, or false when it cannot be read (a link or a FIFO at its name, or more than
// the largest reply there is).
bool ReadWholeFile(const String& path, std::string& bytes) {
    // Reads at most Sim::kMaxReplyBytes, and any failed result from CVKFileBytes::Read becomes
    // false.
    return !IsFailed(CVKFileBytes::Read(path, Sim::kMaxReplyBytes, bytes));
}

// Strict decode with the named platform encoding.
bool Decode(const wchar_t* pEncoding, const std::string& bytes, String& text) {
    // The encoder returned by GetEncodingN is owned here and deleted on every return. An unknown
    // name gives null and so false.
    std::unique_ptr<Tizen::Text::Encoding> pEncoder(Tizen::Text::Encoding::GetEncodingN(pEncoding));
    if (!pEncoder) {
        return false;
    }
    ByteBuffer buffer;
    buffer.Construct(static_cast<int>(bytes.size()) + 1);
    buffer.SetArray(reinterpret_cast<const unsigned char*>(bytes.data()), 0, static_cast<int>(bytes.size()));
    // Flip moves the limit to the copied length and the position to zero, so GetString reads
    // exactly the file's bytes.
    buffer.Flip();
    // A decoding error returns false, which lets ConvertTextFileToHtml try its next candidate
    // encoding.
    return !IsFailed(pEncoder->GetString(buffer, text));
}

// A unique temporary file of the data folder, removed when the object goes.
class TemporaryFile {
public:
    // mkstemp needs a writable array ending in "XXXXXX", hence the copy. The directory is joined
    // with no separator added, so it must already end in one.
    explicit TemporaryFile(const std::string& directory) {
        std::string pattern = directory + "TmpKsc5601.XXXXXX";
        std::unique_ptr<char[]> name(new char[pattern.size() + 1]);
        pattern.copy(name.get(), pattern.size());
        name[pattern.size()] = '\0';
        __fd = ::mkstemp(name.get());
        // On failure, `__fd` stays -1 and `__path` stays empty, so Write returns false and the
        // destructor does nothing.
        if (__fd >= 0) {
            __path = name.get();
        }
    }
    // Runs on every exit from Ksc5601ToBody, early returns included. It closes a descriptor Write
    // left open and unlinks the file.
    ~TemporaryFile() {
        if (__fd >= 0) {
            ::close(__fd);
        }
        if (!__path.empty()) {
            ::unlink(__path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Loops because write may store fewer bytes than asked, and a zero or negative result stops
    // with false. On success the descriptor is closed and set to -1, so the destructor does not
    // close it again. With n of zero it just closes and returns true.
    bool Write(const unsigned char* p, std::size_t n) {
        if (__fd < 0) {
            return false;
        }
        while (n > 0) {
            const ssize_t written = ::write(__fd, p, n);
            if (written <= 0) {
                return false;
            }
            p += written;
            n -= static_cast<std::size_t>(written);
        }
        ::close(__fd);
        __fd = -1;
        return true;
    }
    const std::string& Path() const { return __path; }

private:
    int __fd = -1;
    std::string __path;
};

// KSC5601 bytes to a body: converted to UTF-8 through a temporary file read back
// line by line. False when the conversion fails.
bool Ksc5601ToBody(const std::string& bytes, std::wstring& body) {
    // Both encoders are needed, and if either name is unknown the conversion gives up before
    // touching any file.
    std::unique_ptr<Tizen::Text::Encoding> pKsc(Tizen::Text::Encoding::GetEncodingN(L"KSC5601"));
    std::unique_ptr<Tizen::Text::Encoding> pUtf8(Tizen::Text::Encoding::GetEncodingN(L"UTF-8"));
    if (!pKsc || !pUtf8) {
        return false;
    }
    ByteBuffer source;
    source.Construct(static_cast<int>(bytes.size()) + 1);
    source.SetArray(reinterpret_cast<const unsigned char*>(bytes.data()), 0, static_cast<int>(bytes.size()));
    source.Flip();
    // ConvertN returns a new buffer owned here, and its limit is the converted byte count written
    // below.
    std::unique_ptr<ByteBuffer> pConverted(Tizen::Text::Encoding::ConvertN(*pKsc, *pUtf8, source));
    if (!pConverted) {
        return false;
    }
    // The file goes in the app data folder under a name made unique by mkstemp.
    TemporaryFile temporary(Tizen::App::App::GetInstance()->GetAppDataPath().ToUtf8());
    if (!temporary.Write(pConverted->GetPointer(), static_cast<std::size_t>(pConverted->GetLimit()))) {
        AppLogException("[VKApp][VKWIF]Temporary file fail");
        return false;
    }
    Tizen::Io::File file;
    // The converted UTF-8 bytes are reopened with the platform File in read mode so that
    // Read(String&) yields one line at a time.
    if (IsFailed(file.Construct(String(temporary.Path().c_str()), "r"))) {
        return false;
    }
    String line;
    // The loop ends at the first failing Read, end of file included, and true is returned however
    // it ended.
    while (!IsFailed(file.Read(line))) {
        body += LinesToBody(line.ToStdWString());
        line.Clear();
    }
    return true;
}

}  // namespace

CVKWebinfoForm::CVKWebinfoForm() : __pWeb(nullptr) { VK_LOG_ENTRY(); }

CVKWebinfoForm::~CVKWebinfoForm() { VK_LOG_ENTRY(); }

// Static and instance-free; WritePage writes to this path and UpdateBody loads the same one.
String CVKWebinfoForm::GetPagePath() {
    String path = Tizen::App::App::GetInstance()->GetAppDataPath();
    path.Append(TncContents_ConvertHtml);
    return path;
}

// The form registers itself for orientation, propagated key and back events, so the handlers below
// receive them.
bool CVKWebinfoForm::Initialize() {
    VK_LOG_ENTRY();
    Construct(FORM_STYLE_INDICATOR | FORM_STYLE_HEADER | FORM_STYLE_LANDSCAPE_INDICATOR_AUTO_HIDE);
    SetOrientation(ORIENTATION_AUTOMATIC);
    AddOrientationEventListener(*this);
    SetPropagatedKeyEventListener(this);
    SetFormBackEventListener(this);
    return true;
}

result CVKWebinfoForm::OnInitializing() {
    VK_LOG_ENTRY();
    // Both results are ignored, so the form initializes even without a web view. Later code checks
    // `__pWeb` for null instead.
    CreateWebForm();
    CreateHeader();
    return E_SUCCESS;
}

result CVKWebinfoForm::CreateWebForm() {
    VK_LOG_ENTRY();
    // Script is switched off here and the setting is applied only after the view is added.
    // UpdateBody applies it again per page.
    WebSetting setting;
    setting.SetAutoFittingEnabled(false);
    setting.SetJavascriptEnabled(false);
    __pWeb = new (std::nothrow) Web();
    if (__pWeb == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    const Rectangle client = GetClientAreaBounds();
    // The view takes the client area's full width and height.
    result r = __pWeb->Construct(Rectangle(CJXSizeRepository::JX_WEB_FORM_WEBVIEW_X,
                                           CJXSizeRepository::JX_WEB_FORM_WEBVIEW_X, client.width, client.height));
    if (!IsFailed(r)) {
        __pWeb->SetName(L"WebView");
        r = AddControl(__pWeb);
    }
    // Any failure after allocation deletes the view and resets `__pWeb`, so UpdateBody and
    // OnOrientationChanged skip it.
    if (IsFailed(r)) {
        AppLogException("[VKApp] Failed: %s", GetErrorMessage(r));
        delete __pWeb;
        __pWeb = nullptr;
        return r;
    }
    __pWeb->SetSetting(setting);
    return E_SUCCESS;
}

String CVKWebinfoForm::LocalizedTitle() const {
    if (__title.Contains(L"IDS_QELMAC")) {
        return CJXUtil::GetLocalLanguage(__title);
    }
    return __title;
}

result CVKWebinfoForm::CreateHeader() {
    VK_LOG_ENTRY();
    // The header exists only with FORM_STYLE_HEADER, which Initialize sets.
    Header* pHeader = GetHeader();
    if (pHeader == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    return pHeader->SetTitleText(LocalizedTitle());
}

void CVKWebinfoForm::OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& /*previousSceneId*/,
                                       const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                       Tizen::Base::Collection::IList* pArgs) {
    VK_LOG_ENTRY();
    // This form's own copy of the arguments.
    std::unique_ptr<Tizen::Base::Collection::IList> pOwned(pArgs);
    // With a null or empty list the previous title and path stay, and the page is still rebuilt
    // from them.
    if (pArgs != nullptr && pArgs->GetCount() > 0) {
        const String* pTitle = dynamic_cast<const String*>(pArgs->GetAt(0));
        const String* pPath = pArgs->GetCount() > 1 ? dynamic_cast<const String*>(pArgs->GetAt(1)) : nullptr;
        // A missing or non-String second item clears the path, which ConvertTextFileToHtml turns
        // into an empty page.
        __title = pTitle != nullptr ? *pTitle : String();
        __textFilePath = pPath != nullptr ? *pPath : String();
    }
    UpdateBody();
}

result CVKWebinfoForm::UpdateBody() {
    VK_LOG_ENTRY();
    CreateHeader();
    // The page must be rewritten before LoadUrl, and `__encodingName` is set during that
    // conversion.
    ConvertTextFileToHtml();
    if (__pWeb != nullptr) {
        // The settings are read back from the view and changed in place. Script is disabled again
        // each time because the loaded page must not run it.
        WebSetting setting = __pWeb->GetSetting();
        setting.SetDefaultTextEncoding(__encodingName);
        setting.SetAutoFittingEnabled(true);
        setting.SetFontSize(13);
        setting.SetJavascriptEnabled(false);
        __pWeb->SetSetting(setting);
        __pWeb->SetShowState(true);
        String url(L"file://");
        url.Append(GetPagePath());
        __pWeb->LoadUrl(url);
    }
    return E_SUCCESS;
}

result CVKWebinfoForm::WritePage(const String& body, int utf16) {
    std::wstring page = kPageHeader;
    page += body.ToStdWString();
    // The closing newline is added for UTF-8 and UTF-16 LE pages only.
    if (utf16 != PAGE_UTF16BE) {
        page += L"\n";
    }
    page += kPageFooter;

    std::string bytes;
    if (utf16 == PAGE_UTF16LE) {
        // Each page starts with the byte-order mark of its encoding; the UTF-8 branch converts
        // through the platform String.
        bytes = "\xFF\xFE" + ToUtf16(page, false);
    } else if (utf16 == PAGE_UTF16BE) {
        AppLog("[VKApp][VKWIF]Make UTF-16BE HTML");
        bytes = "\xFE\xFF" + ToUtf16(page, true);
    } else {
        bytes = "\xEF\xBB\xBF" + String(page.c_str()).ToUtf8();
    }
    AppLog("[VKApp][VKWIF]Text to Html");
    Tizen::Io::File file;
    // Mode "w" replaces whatever page was written before.
    result r = file.Construct(GetPagePath(), "w");
    if (IsFailed(r)) {
        AppLogException("[VKApp][VKWIF]Open HTML file fail\n");
        return r;
    }
    r = file.Write(bytes.data(), static_cast<int>(bytes.size()));
    if (!IsFailed(r)) {
        // Flush runs only after a successful write, and the first failing result is returned.
        r = file.Flush();
    }
    return r;
}

result CVKWebinfoForm::ConvertTextFileToHtml() {
    VK_LOG_ENTRY();
    // Cleared first, so every early return below writes an empty page.
    __body = L"";
    if (__textFilePath.IsEmpty()) {
        // No document: an empty page (never the one shown before).
        return WritePage(__body, PAGE_UTF8);
    }
    // Set after the empty-path return, so with no path `__encodingName` keeps its previous value.
    __encodingName = L"NONE";

    std::string bytes;
    if (!ReadWholeFile(__textFilePath, bytes)) {
        AppLogException("[VKApp][VKWIF]File open fail\n");
        return WritePage(__body, PAGE_UTF8);
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    int pageEncoding = PAGE_UTF8;
    String text;

    // Byte-order marks are checked before the strict UTF-8 attempt. A UTF-8 mark is stripped
    // before decoding.
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        AppLog("[VKApp][VKWIF]UTF-8(with BOM)\n");
        if (!Decode(L"UTF-8", bytes.substr(3), text)) {
            AppLogException("[VKApp][VKWIF]Unsupported encoding\n");
            return WritePage(__body, PAGE_UTF8);
        }
        __encodingName = L"UTF-8";
        __body = LinesToBody(text.ToStdWString()).c_str();
    } else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        AppLog("[VKApp][VKWIF]Big endian\n");
        AppLog("[VKApp][VKWIF]UTF-16BE");
        __encodingName = L"UTF-16BE";
        // UTF-16 texts are decoded here without the platform encoders, and the page is written
        // back in the same byte order.
        __body = Utf16ToBody(p + 2, n - 2, true).c_str();
        pageEncoding = PAGE_UTF16BE;
    } else if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        AppLog("[VKApp][VKWIF]Little endian\n");
        AppLog("[VKApp][VKWIF]UTF-16LE");
        __encodingName = L"UTF-16LE";
        __body = Utf16ToBody(p + 2, n - 2, false).c_str();
        pageEncoding = PAGE_UTF16LE;
    } else if (Decode(L"UTF-8", bytes, text)) {
        // Strict UTF-8 first: ASCII lands here and gives the same page as before.
        __encodingName = L"UTF-8";
        __body = LinesToBody(text.ToStdWString()).c_str();
    } else if (Decode(L"KSC5601", bytes, text)) {
        std::wstring body;
        if (!Ksc5601ToBody(bytes, body)) {
            AppLogException("[VKApp][VKWIF]Unsupported encoding\n");
            return WritePage(__body, PAGE_UTF8);
        }
        __encodingName = L"UTF-8";
        __body = body.c_str();
    } else {
        AppLogException("[VKApp][VKWIF]Unsupported encoding\n");
        return WritePage(__body, PAGE_UTF8);
    }
    return WritePage(__body, pageEncoding);
}

result CVKWebinfoForm::OnTerminating() {
    VK_LOG_ENTRY();
    return E_SUCCESS;
}

result CVKWebinfoForm::OnDraw() {
    // Runs on every draw, so a changed display language reaches the title at the next redraw.
    CheckLanguageChanged();
    return E_SUCCESS;
}

void CVKWebinfoForm::OnOrientationChanged(const Control& source, OrientationStatus orientationStatus) {
    VK_LOG_ENTRY();
    CVKBaseForm::OnOrientationChanged(source, orientationStatus);
    if (__pWeb != nullptr) {
        const Rectangle client = GetClientAreaBounds();
        // On rotation the width loses twice the x offset, while the height stays the client area's
        // full height.
        __pWeb->SetSize(client.width - 2 * CJXSizeRepository::JX_WEB_FORM_WEBVIEW_X, client.height);
    }
    Invalidate(true);
}

void CVKWebinfoForm::CheckLanguageChanged() {
    // The stored language is handed to the base class check, and only a reported change redoes the
    // title.
    if (HasDisplayLanguageChanged(__uiLanguage)) {
        ControlsLanguageChange();
    }
}

void CVKWebinfoForm::ControlsLanguageChange() {
    VK_LOG_ENTRY();
    // Only the header changes; the page itself is not rewritten.
    CreateHeader();
    Invalidate(true);
}

void CVKWebinfoForm::OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& /*currentSceneId*/,
                                        const Tizen::Ui::Scenes::SceneId& /*nextSceneId*/) {
    VK_LOG_ENTRY();
}

bool CVKWebinfoForm::OnKeyReleased(Control& /*source*/, const KeyEventInfo& keyEventInfo) {
    VK_LOG_ENTRY();
    // The back key is consumed; every other key returns false and keeps propagating.
    if (keyEventInfo.GetKeyCode() == KEY_BACK) {
        GoOneSceneBack();
        return true;
    }
    return false;
}

bool CVKWebinfoForm::OnKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebinfoForm::OnPreviewKeyPressed(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebinfoForm::OnPreviewKeyReleased(Control& /*source*/, const KeyEventInfo& /*keyEventInfo*/) { return false; }

bool CVKWebinfoForm::TranslateKeyEventInfo(Control& /*source*/, KeyEventInfo& /*keyEventInfo*/) { return false; }
