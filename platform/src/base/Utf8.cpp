/*
 * Converts between UTF-8 bytes and wide strings. DecodeOne reads one code point and refuses
 * malformed, truncated, overlong and surrogate forms. AppendUtf8 writes one code point and
 * replaces any value that cannot be encoded with U+FFFD. Utf8ToWide and IsValidUtf8 reject the
 * whole input on the first bad sequence. Utf8ToWideLenient instead replaces each bad byte, and
 * WideToUtf8 never fails.
 */
#include <Sim/Utf8.h>

namespace Sim {
namespace {

// Decodes one code point at p[i]. Returns the length consumed, or 0 when malformed.
std::size_t DecodeOne(const unsigned char* p, std::size_t n, std::size_t i, char32_t& cp) {
    unsigned char c = p[i];
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len;
    char32_t min;
    // The lead byte gives the sequence length and its payload bits. Continuation bytes (10xxxxxx)
    // and F8 to FF as a lead fall through to the malformed case.
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is malformed rather than read past n.
    if (i + len > n) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char cc = p[i + k];
        if ((cc & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms, e.g. C0 80 rebuilds 0, which is below the two-byte minimum 0x80. It
    // also rejects values past U+10FFFF and surrogates encoded in three bytes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF become U+FFFD, so the output is always valid UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// All or nothing: out is touched only through the final swap, so on failure it keeps its old
// contents.
bool Utf8ToWide(const char* p, std::size_t n, std::wstring& out) {
    if (p == nullptr) {
        return false;
    }
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    std::wstring w;
    w.reserve(n);
    for (std::size_t i = 0; i < n;) {
        char32_t cp = 0;
        std::size_t len = DecodeOne(u, n, i, cp);
        if (len == 0) {
            return false;
        }
        w.push_back(static_cast<wchar_t>(cp));
        i += len;
    }
    out.swap(w);
    return true;
}

bool IsValidUtf8(const char* p, std::size_t n) {
    if (p == nullptr) {
        return false;
    }
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n;) {
        // ASCII bytes skip DecodeOne, since it would return length 1 for them anyway.
        if (u[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = DecodeOne(u, n, i, cp);
        if (len == 0) {
            return false;
        }
        i += len;
    }
    return true;
}

std::wstring Utf8ToWideLenient(const char* p, std::size_t n) {
    std::wstring w;
    if (p == nullptr) {
        return w;
    }
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    w.reserve(n);
    for (std::size_t i = 0; i < n;) {
        char32_t cp = 0;
        std::size_t len = DecodeOne(u, n, i, cp);
        // Each malformed position yields one U+FFFD and moves on by a single byte. For example, E2
        // 41 gives U+FFFD then "A", so the valid byte after a broken sequence is kept.
        if (len == 0) {
            w.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
        } else {
            w.push_back(static_cast<wchar_t>(cp));
            i += len;
        }
    }
    return w;
}

std::string WideToUtf8(const wchar_t* p, std::size_t n) {
    std::string out;
    if (p == nullptr) {
        return out;
    }
    // The reserve is a lower bound: each wide character produces one to four bytes.
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        AppendUtf8(out, static_cast<char32_t>(p[i]));
    }
    return out;
}

std::string WideToUtf8(const std::wstring& w) { return WideToUtf8(w.data(), w.size()); }

}  // namespace Sim
