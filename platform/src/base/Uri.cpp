/*
 * Parses and holds a URI as separate raw components. SetUri splits the text in a fixed order:
 * fragment, scheme, query, authority, path. It checks each part against its allowed character set
 * and commits only when all parts pass. The plain getters percent-decode the stored components,
 * and the Encoded getters percent-escape every non-ASCII character as UTF-8. ToString returns the
 * text exactly as given. Equality and hashing both ignore the case of the scheme and compare the
 * rest exactly.
 */
#include <Tizen/Base/Utility/Uri.h>

#include <Sim/Utf8.h>

#include <arpa/inet.h>

#include <functional>

namespace Tizen { namespace Base { namespace Utility {

namespace {

bool IsAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHex(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
int HexValue(wchar_t c) {
    if (IsDigit(c)) return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return c - L'A' + 10;
}

bool IsUnreserved(wchar_t c) { return IsAlpha(c) || IsDigit(c) || c == L'-' || c == L'.' || c == L'_' || c == L'~'; }

bool IsSubDelim(wchar_t c) {
    switch (c) {
        case L'!':
        case L'$':
        case L'&':
        case L'\'':
        case L'(':
        case L')':
        case L'*':
        case L'+':
        case L',':
        case L';':
        case L'=': return true;
        default: return false;
    }
}

// A character beyond ASCII that may stand in a component unescaped: a Unicode
// scalar value that is neither a control nor a space separator.
bool IsOther(wchar_t c) {
    // Rejects ASCII and C1 controls (everything below U+00A0), surrogates and values past
    // U+10FFFF, then the listed space-like characters.
    const auto cp = static_cast<unsigned long>(static_cast<unsigned int>(c));
    if (cp < 0xA0ul || cp > 0x10FFFFul || (cp >= 0xD800ul && cp <= 0xDFFFul)) {
        return false;
    }
    if (cp == 0xA0ul || cp == 0x1680ul || (cp >= 0x2000ul && cp <= 0x200Aul) || cp == 0x2028ul || cp == 0x2029ul ||
        cp == 0x202Ful || cp == 0x205Ful || cp == 0x3000ul || cp == 0xFEFFul) {
        return false;
    }
    return true;
}

// Checks one component: unreserved, sub-delims, well-formed %XX, "other"
// characters and the characters listed in extra.
bool IsValidComponent(const std::wstring& s, const wchar_t* extra) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'%') {
            // A "%" must be followed by two hex digits inside the string, so "%4" and "%G1" fail;
            // the two digits are then skipped.
            if (i + 2 >= s.size() || !IsHex(s[i + 1]) || !IsHex(s[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (IsUnreserved(c) || IsSubDelim(c) || IsOther(c)) {
            continue;
        }
        bool allowed = false;
        for (const wchar_t* p = extra; *p != L'\0'; ++p) {
            if (*p == c) {
                allowed = true;
                break;
            }
        }
        if (!allowed) {
            return false;
        }
    }
    return true;
}

bool IsValidScheme(const std::wstring& s) {
    if (s.empty() || !IsAlpha(s[0])) {
        return false;
    }
    for (wchar_t c : s) {
        if (!(IsAlpha(c) || IsDigit(c) || c == L'+' || c == L'-' || c == L'.')) {
            return false;
        }
    }
    return true;
}

// "[" IPv6address "]" or "[" "v" 1*HEXDIG "." 1*(unreserved / sub-delims / ":") "]".
bool IsValidIpLiteral(const std::wstring& host) {
    // The caller passes text that begins with "[" and ends with "]"; only what is between them is
    // checked.
    const std::wstring inner = host.substr(1, host.size() - 2);
    if (inner.empty()) {
        return false;
    }
    if (inner[0] == L'v' || inner[0] == L'V') {
        std::size_t i = 1;
        while (i < inner.size() && IsHex(inner[i])) ++i;
        // The future-format form needs at least one hex digit, a dot and at least one more
        // character, e.g. "v1.x" passes but "v.x" and "v1." fail.
        if (i == 1 || i >= inner.size() || inner[i] != L'.' || i + 1 >= inner.size()) {
            return false;
        }
        for (++i; i < inner.size(); ++i) {
            const wchar_t c = inner[i];
            if (!(IsUnreserved(c) || IsSubDelim(c) || c == L':')) return false;
        }
        return true;
    }
    // Anything other than hex digits, ":" and "." is refused before inet_pton decides whether the
    // text is a valid IPv6 address, including an embedded IPv4 tail.
    std::string ascii;
    for (wchar_t c : inner) {
        if (!(IsHex(c) || c == L':' || c == L'.')) {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    unsigned char address[16];
    return inet_pton(AF_INET6, ascii.c_str(), address) == 1;
}

std::string Utf8Of(wchar_t c) { return Sim::WideToUtf8(&c, 1); }

// Decodes %XX escapes; the resulting bytes are read as UTF-8, malformed
// sequences becoming U+FFFD. Components were checked when they were set.
std::wstring Decode(const std::wstring& s) {
    if (s.find(L'%') == std::wstring::npos) {
        return s;
    }
    std::string bytes;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        // Escapes were validated when the component was set, so two hex digits follow each "%"
        // here.
        if (c == L'%' && i + 2 < s.size()) {
            bytes.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else if (static_cast<unsigned int>(c) < 0x80u) {
            bytes.push_back(static_cast<char>(c));
        } else {
            bytes += Utf8Of(c);
        }
    }
    return Sim::Utf8ToWideLenient(bytes.data(), bytes.size());
}

// Escapes every character beyond ASCII as %XX of its UTF-8 bytes.
std::wstring Encode(const std::wstring& s) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring out;
    out.reserve(s.size());
    for (wchar_t c : s) {
        // ASCII, including "%" and reserved characters, passes through unchanged, so existing
        // escapes are not escaped again.
        if (static_cast<unsigned int>(c) < 0x80u) {
            out.push_back(c);
            continue;
        }
        for (char b : Utf8Of(c)) {
            const auto u = static_cast<unsigned char>(b);
            out.push_back(L'%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0F]);
        }
    }
    return out;
}

std::wstring AsciiLower(std::wstring s) {
    for (wchar_t& c : s) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return s;
}

String Str(const std::wstring& s) { return String(s.c_str()); }

}  // namespace

Uri::Uri() : __port(-1), __hasAuthority(false), __hasQuery(false), __hasFragment(false) {}

Uri::Uri(const Uri& uri) = default;
Uri& Uri::operator=(const Uri& uri) = default;
Uri::~Uri() = default;

// Resets every field to the default, with the port at -1 and no authority, query or fragment.
void Uri::Clear() { *this = Uri(); }

result Uri::SetUri(const Uri& uri) {
    *this = uri;
    return E_SUCCESS;
}

result Uri::SetUri(const String& str) {
    // Parsing fills a local Uri, so any E_INVALID_FORMAT leaves this object unchanged.
    Uri parsed;
    std::wstring rest = str.ToStdWString();
    parsed.__uri = rest;

    // The first "#" ends the URI, so it is split off before any other delimiter is looked for.
    const std::size_t hash = rest.find(L'#');
    if (hash != std::wstring::npos) {
        parsed.__fragment = rest.substr(hash + 1);
        parsed.__hasFragment = true;
        rest.erase(hash);
        if (!IsValidComponent(parsed.__fragment, L":@/?")) {
            return E_INVALID_FORMAT;
        }
    }

    // A scheme exists only if ":" comes before any "/" or "?". So in "a/b:c" the ":" belongs to
    // the path, and the text has no scheme.
    const std::size_t colon = rest.find_first_of(L":/?");
    if (colon != std::wstring::npos && rest[colon] == L':') {
        std::wstring scheme = rest.substr(0, colon);
        // Without a valid scheme the text is a relative reference whose first
        // segment holds a ":", which RFC 3986 does not allow.
        if (!IsValidScheme(scheme)) {
            return E_INVALID_FORMAT;
        }
        parsed.__scheme = scheme;
        rest.erase(0, colon + 1);
    }
    // The scheme-specific part is everything after the scheme's ":", including the query but not
    // the fragment.
    parsed.__ssp = rest;

    const std::size_t question = rest.find(L'?');
    if (question != std::wstring::npos) {
        parsed.__query = rest.substr(question + 1);
        parsed.__hasQuery = true;
        rest.erase(question);
        if (!IsValidComponent(parsed.__query, L":@/?")) {
            return E_INVALID_FORMAT;
        }
    }

    // An authority runs from "//" up to the next "/". For example, "//h:80/p" gives authority
    // "h:80" and path "/p".
    if (rest.compare(0, 2, L"//") == 0) {
        const std::size_t slash = rest.find(L'/', 2);
        parsed.__hasAuthority = true;
        parsed.__authority = rest.substr(2, slash == std::wstring::npos ? std::wstring::npos : slash - 2);
        parsed.__path = slash == std::wstring::npos ? std::wstring() : rest.substr(slash);

        std::wstring hostPort = parsed.__authority;
        // The first "@" splits off the user info, which may also contain ":".
        const std::size_t at = hostPort.find(L'@');
        if (at != std::wstring::npos) {
            parsed.__userInfo = hostPort.substr(0, at);
            hostPort.erase(0, at + 1);
            if (!IsValidComponent(parsed.__userInfo, L":")) {
                return E_INVALID_FORMAT;
            }
        }
        std::wstring portText;
        bool hasPort = false;
        if (!hostPort.empty() && hostPort[0] == L'[') {
            const std::size_t close = hostPort.find(L']');
            if (close == std::wstring::npos) {
                return E_INVALID_FORMAT;
            }
            parsed.__host = hostPort.substr(0, close + 1);
            const std::wstring after = hostPort.substr(close + 1);
            // After "]" only a port may follow, e.g. "[::1]:8080"; "[::1]x" is rejected.
            if (!after.empty() && after[0] != L':') {
                return E_INVALID_FORMAT;
            }
            if (!IsValidIpLiteral(parsed.__host)) {
                return E_INVALID_FORMAT;
            }
            if (!after.empty()) {
                hasPort = true;
                portText = after.substr(1);
            }
        } else {
            // The first ":" separates host from port, so a bare IPv6 address without brackets
            // fails the digit check on its port.
            const std::size_t portColon = hostPort.find(L':');
            parsed.__host = hostPort.substr(0, portColon);
            if (portColon != std::wstring::npos) {
                hasPort = true;
                portText = hostPort.substr(portColon + 1);
            }
            if (!IsValidComponent(parsed.__host, L"")) {
                return E_INVALID_FORMAT;
            }
        }
        // An empty port after ":" is allowed and leaves the port at -1.
        if (hasPort && !portText.empty()) {
            long port = 0;
            for (wchar_t c : portText) {
                if (!IsDigit(c)) {
                    return E_INVALID_FORMAT;
                }
                port = port * 10 + (c - L'0');
                // Checked after each digit, so long digit strings cannot overflow; "65536" fails.
                if (port > 65535) {
                    return E_INVALID_FORMAT;
                }
            }
            parsed.__port = static_cast<int>(port);
        }
    } else {
        parsed.__path = rest;
    }

    // A path without an authority is also validated here, including one that holds ":" once a
    // valid scheme is removed.
    if (!IsValidComponent(parsed.__path, L":@/")) {
        return E_INVALID_FORMAT;
    }
    *this = parsed;
    return E_SUCCESS;
}

String Uri::GetScheme() const { return Str(__scheme); }
// The scheme is returned as stored; every other component is percent-decoded on each call.
String Uri::GetSchemeSpecificPart() const { return Str(Decode(__ssp)); }
String Uri::GetAuthority() const { return Str(Decode(__authority)); }
String Uri::GetUserInfo() const { return Str(Decode(__userInfo)); }
String Uri::GetHost() const { return Str(Decode(__host)); }
int Uri::GetPort() const { return __port; }
String Uri::GetPath() const { return Str(Decode(__path)); }
String Uri::GetQuery() const { return Str(Decode(__query)); }
String Uri::GetFragment() const { return Str(Decode(__fragment)); }

String Uri::GetEncodedAuthority() const { return Str(Encode(__authority)); }
String Uri::GetEncodedUserInfo() const { return Str(Encode(__userInfo)); }
String Uri::GetEncodedPath() const { return Str(Encode(__path)); }
String Uri::GetEncodedQuery() const { return Str(Encode(__query)); }
String Uri::GetEncodedFragment() const { return Str(Encode(__fragment)); }
String Uri::GetEncodedSchemeSpecificPart() const { return Str(Encode(__ssp)); }
String Uri::GetEncodedString() const { return Str(Encode(__uri)); }

// Returns the exact input text, not a rebuilt form, so it keeps its original case and escapes.
String Uri::ToString() const { return Str(__uri); }

bool Uri::IsAbsolute() const { return !__scheme.empty(); }

// An absolute URI whose scheme-specific part does not start with "/", e.g. "mailto:a@b".
bool Uri::IsOpaque() const { return !__scheme.empty() && (__ssp.empty() || __ssp[0] != L'/'); }

bool Uri::Equals(const Object& obj) const {
    const auto* other = dynamic_cast<const Uri*>(&obj);
    if (other == nullptr) {
        return false;
    }
    return AsciiLower(__scheme) == AsciiLower(other->__scheme) &&
           __uri.compare(__scheme.size(), std::wstring::npos, other->__uri, other->__scheme.size(),
                         std::wstring::npos) == 0;
}

int Uri::GetHashCode() const {
    // Hashes the same two parts that Equals compares, so equal URIs get equal hash codes.
    const std::size_t h = std::hash<std::wstring>()(AsciiLower(__scheme)) * 31u +
                          std::hash<std::wstring>()(__uri.substr(__scheme.size()));
    return static_cast<int>(h);
}

}}}  // namespace Tizen::Base::Utility
