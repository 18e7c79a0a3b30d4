// The package's resources on a device: texts by display language, bitmaps, and the app's paths.
#include <Tizen/App/App.h>
#include <Tizen/App/AppResource.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Media/Image.h>

#include <Sim/Device.h>
#include <Sim/Faults.h>

#include "TestDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace Tizen::App;
using namespace Tizen::Graphics;
using Tizen::Base::String;

namespace {

// The shipped res folder of the source tree. The helpers and the bitmap-folder test read it
// directly, while SetUp copies it onto the device so the platform's answers can be compared with
// the files themselves.
const std::string kSourceRes = std::string(VARNEK_SOURCE_DIR) + "/res";

// id -> text of a shipped language file, read directly.
std::map<std::string, std::string> ReadStringFile(const std::string& language) {
    // Each non-empty line not starting with "#" splits at its first "=", so a text may itself
    // contain "=". Nothing is trimmed or unescaped: "A =b" gives id "A ", and "\n" stays two
    // characters. A duplicate id fails the test and the first text is kept, since emplace never
    // overwrites. A missing file fails the check below and yields an empty map.
    std::map<std::string, std::string> texts;
    std::ifstream in(kSourceRes + "/strings/" + language + ".ini");
    EXPECT_TRUE(in.good()) << language;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t eq = line.find('=');
        EXPECT_NE(std::string::npos, eq) << line;
        if (eq == std::string::npos) continue;
        EXPECT_TRUE(texts.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            << "duplicate id " << line.substr(0, eq);
    }
    return texts;
}

// The printf conversions of a text, in order ("%1$d", "%s", ...).
std::multiset<std::string> Conversions(const std::string& text) {
    // Matches an optional "N$" position, flags, width, precision, an l, ll or h length and the
    // conversion letter; "%%" counts too. The multiset ignores order but counts repeats, so "%1$d
    // %2$d" equals "%2$d %1$d" while "%s" differs from "%s %s".
    static const std::regex conversion("%(?:[0-9]+\\$)?[-+ #0]*[0-9]*(?:\\.[0-9]+)?(?:l|ll|h)?[sdiucxXfg%]");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), conversion), end; it != end; ++it) {
        found.insert(it->str());
    }
    return found;
}

}  // namespace

// A device with the package's res/ installed as the device tool installs it.
class AppResourceTest : public VarnekTest::DeviceTest {
protected:
    // Copying over the device's res with overwrite restores any file an earlier test rewrote, such
    // as eng-GB.ini below. It does not remove files a test added, like plain.png or broken.png.
    void SetUp() override {
        fs::copy(kSourceRes, Sim::Device::ResPath(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // The output starts as "unchanged" so a test can see whether a failed lookup left it alone;
    // the lookup's result is kept in last.
    String Text(const wchar_t* id) {
        String text(L"unchanged");
        last = AppResource::GetInstance()->GetString(String(id), text);
        return text;
    }

    result last = E_SUCCESS;
};

TEST_F(AppResourceTest, TextsFollowTheDisplayLanguage) {
    EXPECT_EQ(String(L"Connecting..."), Text(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2"));
    EXPECT_EQ(E_SUCCESS, last);
    EXPECT_EQ(String(L"OK"), Text(L"IDS_QELMAC_BUTTON_OK"));

    // The language fact is written with an underscore, while the chosen file is reported with a
    // hyphen: "kor_KR" gives "kor-KR". The very next lookup already reads the new file, with
    // nothing restarted in between.
    ASSERT_TRUE(Sim::Device::SetFact("language", "kor_KR"));
    EXPECT_EQ(String(L"\uC5F0\uACB0 \uC911..."), Text(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2"));  // 연결 중...
    EXPECT_EQ(String(L"kor-KR"), AppResource::GetInstance()->GetStringFileLanguage());

    // Another English variant uses the English file; an unknown language falls back to it.
    ASSERT_TRUE(Sim::Device::SetFact("language", "eng_US"));
    // eng_US has no file of its own and reads the English texts.
    EXPECT_EQ(String(L"Connecting..."), Text(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2"));
    ASSERT_TRUE(Sim::Device::SetFact("language", "fra_FR"));
    EXPECT_EQ(String(L"Connecting..."), Text(L"IDS_QELMAC_POP_CONNECTING_ING_ABB2"));
    // A value naming no shipped file, even one made of path parts, leaves eng-GB as the file
    // language.
    ASSERT_TRUE(Sim::Device::SetFact("language", "../../etc"));
    EXPECT_EQ(String(L"eng-GB"), AppResource::GetInstance()->GetStringFileLanguage());
}

TEST_F(AppResourceTest, UnknownIdIsNotFoundAndLeavesTheOutputAlone) {
    // An unknown id and an empty id both give E_OBJ_NOT_FOUND without touching the output.
    EXPECT_EQ(String(L"unchanged"), Text(L"IDS_QELMAC_NO_SUCH_TEXT"));
    EXPECT_EQ(E_OBJ_NOT_FOUND, last);
    EXPECT_EQ(String(L"unchanged"), Text(L""));
    EXPECT_EQ(E_OBJ_NOT_FOUND, last);
}

TEST_F(AppResourceTest, InjectedFailuresReachTheCaller) {
    // An injected failure makes the next call of the named function return the given result. The
    // repeated lookup below shows that one call uses it up.
    Sim::InjectFailure("AppResource::GetString", E_FAILURE);
    EXPECT_EQ(String(L"unchanged"), Text(L"IDS_QELMAC_BUTTON_OK"));
    EXPECT_EQ(E_FAILURE, last);
    EXPECT_EQ(String(L"OK"), Text(L"IDS_QELMAC_BUTTON_OK"));  // one use only

    Sim::InjectFailure("AppResource::GetBitmapN", E_OUT_OF_MEMORY);
    // GetBitmapN reports its failure as a null pointer plus GetLastResult, not as a return value.
    std::unique_ptr<Bitmap> none(AppResource::GetInstance()->GetBitmapN(String(L"00_check_bg.png")));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(E_OUT_OF_MEMORY, GetLastResult());

    Sim::InjectFailure("Font::Construct", E_SYSTEM);
    Font font;
    EXPECT_EQ(E_SYSTEM, font.Construct(FONT_STYLE_PLAIN, 32));
    EXPECT_FALSE(font.IsConstructed());
    // Clears any injection still armed, so it cannot hit a later test.
    Sim::ClearInjectedFailures();
}

TEST_F(AppResourceTest, AReinstalledFileIsReadAgain) {
    EXPECT_EQ(String(L"OK"), Text(L"IDS_QELMAC_BUTTON_OK"));
    // ResPath ends with a separator, since the file name is appended directly.
    const std::string file = Sim::Device::ResPath() + "strings/eng-GB.ini";
    std::ofstream(file, std::ios::trunc) << "# test\nIDS_QELMAC_BUTTON_OK =Fine\\nthanks \\\\ \r\n";
    // The file has a comment, a space before "=", the escapes "\n" and "\\", a trailing space and
    // a CRLF ending. The expected text shows the id's space dropped, "\n" turned into a newline,
    // "\\" into one backslash, the trailing space kept and "\r" dropped. The file read by the
    // first lookup is read again after the rewrite.
    EXPECT_EQ(String(L"Fine\nthanks \\ "), Text(L"IDS_QELMAC_BUTTON_OK"));
}

TEST_F(AppResourceTest, EveryTextExistsInBothLanguagesWithTheSameConversions) {
    std::map<std::string, std::string> english = ReadStringFile("eng-GB");
    std::map<std::string, std::string> korean = ReadStringFile("kor-KR");
    // More than 100 ids guards against both maps parsing empty, which would let every loop below
    // pass without checking anything.
    ASSERT_GT(english.size(), 100u);
    for (const auto& [id, text] : english) {
        auto k = korean.find(id);
        ASSERT_NE(korean.end(), k) << id << " has no Korean text";
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_FALSE(k->second.empty()) << id;
        EXPECT_EQ(Conversions(text), Conversions(k->second)) << id;
        // Whether ":|%" occurs is compared on its own, apart from the conversions.
        EXPECT_EQ(text.find(":|%") == std::string::npos, k->second.find(":|%") == std::string::npos) << id;
    }
    // The reverse direction: an id found only in the Korean file.
    for (const auto& entry : korean) EXPECT_EQ(1u, english.count(entry.first)) << entry.first << " only in Korean";

    // Texts used as formats carry the conversions their callers pass.
    EXPECT_EQ(
        std::multiset<std::string>({"%1$d", "%2$d"}),
        Conversions(english["IDS_QELMAC_POP_YOUR_PASSWORD_MUST_CONTAIN_BETWEEN_P1SD_AND_P2SD_LETTERS_AND_NUMBERS"]));
    EXPECT_EQ(std::multiset<std::string>({"%d"}),
              Conversions(english["IDS_QELMAC_POP_YOU_MUST_BE_AT_LEAST_PD_YEARS_OLD_TO_SIGN_UP"]));
    EXPECT_EQ(std::multiset<std::string>({"%s"}),
              Conversions(english["IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS"]));

    // Every id reads back through the platform in both languages.
    for (const char* language : {"eng_GB", "kor_KR"}) {
        // Each pass switches the device language, then reads every id through the platform and
        // compares it, as UTF-8, with the raw text parsed from the same file.
        ASSERT_TRUE(Sim::Device::SetFact("language", language));
        const auto& expected = std::string(language) == "eng_GB" ? english : korean;
        for (const auto& [id, text] : expected) {
            String out;
            ASSERT_EQ(E_SUCCESS, AppResource::GetInstance()->GetString(String(id.c_str()), out)) << id;
            EXPECT_EQ(text, out.ToUtf8()) << id;
        }
    }
}

TEST_F(AppResourceTest, BitmapsComeFromTheScreenFolder) {
    // On the default device the name resolves inside res/720x1280, where this image is 64 by 64.
    // broken.png below relies on that same folder.
    std::unique_ptr<Bitmap> check(AppResource::GetInstance()->GetBitmapN(String(L"00_check_bg.png")));
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(E_SUCCESS, GetLastResult());
    EXPECT_EQ(64, check->GetWidth());
    EXPECT_EQ(64, check->GetHeight());
    EXPECT_EQ(String(L"00_check_bg.png"), check->GetSourceName());

    // "#" is part of the name.
    std::unique_ptr<Bitmap> row(
        AppResource::GetInstance()->GetBitmapN(String(L"00_list_group_bg_top_ef.#.png"), BITMAP_PIXEL_FORMAT_ARGB8888));
    ASSERT_NE(nullptr, row);

    // With a screen width of 480 the same name comes from res/480x800, where the image is 44 wide.
    ASSERT_TRUE(Sim::Device::SetFact("screen_width", "480"));
    std::unique_ptr<Bitmap> small(AppResource::GetInstance()->GetBitmapN(String(L"00_check_bg.png")));
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(44, small->GetWidth());

    // A file directly in res/ serves every screen.
    fs::copy_file(kSourceRes + "/720x1280/A01-16_icon_varnek.png", Sim::Device::ResPath() + "plain.png");
    std::unique_ptr<Bitmap> plain(AppResource::GetInstance()->GetBitmapN(String(L"plain.png")));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(56, plain->GetWidth());
}

// No device here: both shipped folders are read straight from the source tree.
TEST(ShippedBitmapsTest, BothScreenFoldersHoldTheSameDecodableImages) {
    std::set<std::string> large, small;
    for (const auto& entry : fs::directory_iterator(kSourceRes + "/720x1280")) large.insert(entry.path().filename());
    for (const auto& entry : fs::directory_iterator(kSourceRes + "/480x800")) small.insert(entry.path().filename());
    // Same file names in both folders, more than 50 of them. Each name must then decode in both
    // and be wider in the 720x1280 folder.
    EXPECT_EQ(large, small);
    EXPECT_GT(large.size(), 50u);
    Tizen::Media::Image image;
    ASSERT_EQ(E_SUCCESS, image.Construct());
    for (const std::string& name : large) {
        std::unique_ptr<Bitmap> a(
            image.DecodeN(String((kSourceRes + "/720x1280/" + name).c_str()), BITMAP_PIXEL_FORMAT_ARGB8888));
        std::unique_ptr<Bitmap> b(
            image.DecodeN(String((kSourceRes + "/480x800/" + name).c_str()), BITMAP_PIXEL_FORMAT_ARGB8888));
        ASSERT_NE(nullptr, a) << name;
        ASSERT_NE(nullptr, b) << name;
        EXPECT_GT(a->GetWidth(), b->GetWidth()) << name;  // the larger screen has the larger image
    }
}

TEST_F(AppResourceTest, BitmapFailuresGiveNullAndTheReason) {
    // A file that starts like a PNG but holds no image gives E_INVALID_DATA. ImageTest expects a
    // file without that start to give E_UNSUPPORTED_FORMAT instead.
    std::ofstream(Sim::Device::ResPath() + "720x1280/broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrubbish";
    struct Case {
        const wchar_t* name;
        result expected;
    } cases[] = {
        {L"00_no_such_image.png", E_FILE_NOT_FOUND},         {L"broken.png", E_INVALID_DATA}, {L"", E_INVALID_ARG},
        {L"../res/720x1280/00_check_bg.png", E_INVALID_ARG}, {L"/etc/passwd", E_INVALID_ARG},
    };
    for (const Case& c : cases) {
        // Resetting before each case keeps a previous case's result from satisfying the
        // expectation.
        SetLastResult(E_SUCCESS);
        std::unique_ptr<Bitmap> bitmap(AppResource::GetInstance()->GetBitmapN(String(c.name)));
        EXPECT_EQ(nullptr, bitmap) << String(c.name).ToUtf8();
        EXPECT_EQ(c.expected, GetLastResult()) << String(c.name).ToUtf8();
    }
}

TEST_F(AppResourceTest, AppPathsAndIdentity) {
    Sim::Device::SetCurrentAppId(Sim::kUiAppId);
    App* app = App::GetInstance();
    ASSERT_NE(nullptr, app);
    const std::string data = app->GetAppDataPath().ToUtf8();
    // Paths end with "/", so appending "data/" or "res/" to the root path below forms the other
    // two.
    EXPECT_EQ('/', data.back());
    // rfind at position 0 is a prefix test: the data path lies under the device's root folder.
    EXPECT_EQ(0u, data.rfind(device.Root() + "/", 0)) << data;
    EXPECT_EQ(app->GetAppRootPath() + String(L"data/"), app->GetAppDataPath());
    EXPECT_EQ(app->GetAppRootPath() + String(L"res/"), app->GetAppResourcePath());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(String(L"q7rm21vx9k.Varnek"), app->GetAppId());
    EXPECT_EQ(String(L"Varnek"), app->GetAppName());
    // The app hands out the same AppResource object that GetInstance returns.
    EXPECT_EQ(AppResource::GetInstance(), app->GetAppResource());

    EXPECT_EQ(String(L"1.0.0"), app->GetAppVersion());
    // Sections appended to packages.ini change the version from the next call on. The app's own id
    // gives 2.1.3, while the other id's 9.9.9, placed first, is not taken.
    std::ofstream(device.Root() + "/packages.ini", std::ios::app)
        << "[q7rm21vx9k.VarnekService]\nversion=9.9.9\n[q7rm21vx9k.Varnek]\nversion=2.1.3\n";
    EXPECT_EQ(String(L"2.1.3"), app->GetAppVersion());
}

TEST_F(AppResourceTest, ShippedConfigurationHasBlankKeys) {
    std::ifstream in(Sim::Device::ResPath() + "JXConfig.ini");
    std::stringstream content;
    content << in.rdbuf();
    // Each of the seven keys holds a single space, not an empty value.
    EXPECT_EQ("[JXConfigSection]\nJX0= \nJX1= \nJX2= \nJX3= \nJX4= \nJX5= \nJX6= \n", content.str());

    // The program reads it through the platform registry, by its "/Res/" name.
    Tizen::Io::Registry registry;
    // "/Res/" names the device's res folder, so this opens the file read above.
    ASSERT_EQ(E_SUCCESS, registry.Construct(String(L"/Res/JXConfig.ini"), "r"));
    for (const wchar_t* key : {L"JX0", L"JX5", L"JX6"}) {
        String value;
        ASSERT_EQ(E_SUCCESS, registry.GetValue(String(L"JXConfigSection"), String(key), value));
        // The registry returns the single space as is, without trimming it.
        EXPECT_EQ(String(L" "), value);
    }
}
