#include <Tizen/Text/Ksc5601Encoding.h>

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Tizen { namespace Text {

namespace {

// Converts n bytes from one iconv charset to another with no replacement or skipping:
// any invalid or incomplete input fails.
bool IconvStrict(const char* to, const char* from, const char* p, std::size_t n, std::string& out) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result;
    std::vector<char> buf(4096);
    char* in = const_cast<char*>(p);
    std::size_t inLeft = n;
    bool ok = true;
    while (ok && inLeft > 0) {
        char* outPtr = buf.data();
        std::size_t outLeft = buf.size();
        const std::size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        result.append(buf.data(), buf.size() - outLeft);
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) ok = false;  // EILSEQ, EINVAL (cut short)
    }
    if (ok) {  // the final shift sequence, if the target has one
        char* outPtr = buf.data();
        std::size_t outLeft = buf.size();
        ok = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        result.append(buf.data(), buf.size() - outLeft);
    }
    ::iconv_close(cd);
    if (ok) out = std::move(result);
    return ok;
}

// EUC-KR proper: ASCII bytes, and pairs of bytes 0xA1..0xFE. glibc also passes the C1
// bytes 0x80..0xA0 through one by one; a text holding them is not KS C 5601 text (UTF-8
// Korean would otherwise decode), so they are refused here.
bool IsEucKrShape(const char* p, std::size_t n) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (b[i] < 0x80) continue;
        if (b[i] < 0xA1 || b[i] == 0xFF || i + 1 >= n || b[i + 1] < 0xA1 || b[i + 1] == 0xFF) return false;
        ++i;
    }
    return true;
}

}  // namespace

Ksc5601Encoding::Ksc5601Encoding() = default;
Ksc5601Encoding::~Ksc5601Encoding() = default;

Tizen::Base::String Ksc5601Encoding::GetEncodingType() const { return Tizen::Base::String(L"KSC5601"); }

bool Ksc5601Encoding::Decode(const char* p, std::size_t n, std::wstring& out) const {
    std::string raw;
    if (!IsEucKrShape(p, n) || !IconvStrict("WCHAR_T", "EUC-KR", p, n, raw)) return false;
    std::wstring text(raw.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(&text[0], raw.data(), text.size() * sizeof(wchar_t));
    out = std::move(text);
    return true;
}

bool Ksc5601Encoding::Encode(const std::wstring& text, std::string& out) const {
    std::string bytes;
    if (!IconvStrict("EUC-KR", "WCHAR_T", reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t),
                     bytes) ||
        !IsEucKrShape(bytes.data(), bytes.size()))
        return false;
    out = std::move(bytes);
    return true;
}

}}  // namespace Tizen::Text
