/*
 * Implements String as a thin layer over one std::wstring, __value, that holds one code point per
 * wchar_t. Index-based methods check their int arguments against GetLength and report
 * E_OUT_OF_RANGE instead of throwing. Searches that find nothing return E_OBJ_NOT_FOUND and set
 * the index to -1. Case changes use the locale-free ToLowerChar and ToUpperChar below. Narrow text
 * enters through a lenient UTF-8 decoder and leaves through ToUtf8.
 */
#include <Tizen/Base/String.h>

#include <Sim/Format.h>
#include <Sim/Utf8.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <algorithm>
#include <cstdint>

namespace Tizen { namespace Base {

namespace {

// Locale-free case mapping for the scripts the programs show (Latin, Greek, Cyrillic).
wchar_t ToLowerChar(wchar_t c) {
    // Each range maps by a fixed offset. ASCII and Latin-1 capitals (except 0xD7) add 32, Latin
    // Extended-A pairs add 1 to go from upper to lower, and Greek and Cyrillic capitals add 32 or
    // 80. Anything outside the listed ranges comes back unchanged.
    if (c >= L'A' && c <= L'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x137 && (c % 2) == 0) return c + 1;
    if (c >= 0x139 && c <= 0x148 && (c % 2) == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && (c % 2) == 0) return c + 1;
    if (c == 0x178) return 0xFF;
    if ((c == 0x179 || c == 0x17B || c == 0x17D)) return c + 1;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin
    return c;
}

// Mirrors ToLowerChar range by range, so most pairs map back and forth; for example, 0xFF becomes
// 0x178 here and 0x178 becomes 0xFF there.
wchar_t ToUpperChar(wchar_t c) {
    if (c >= L'a' && c <= L'z') return c - 32;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x101 && c <= 0x138 && (c % 2) == 1 && c != 0x131 && c != 0x138) return c - 1;
    if (c >= 0x13A && c <= 0x149 && (c % 2) == 0 && c != 0x149) return c - 1;
    if (c >= 0x14B && c <= 0x178 && (c % 2) == 1) return c - 1;
    if ((c == 0x17A || c == 0x17C || c == 0x17E)) return c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

}  // namespace

String::String() = default;

// This only reserves room and the string stays empty; zero or a negative capacity reserves
// nothing.
String::String(int capacity) {
    if (capacity > 0) {
        __value.reserve(static_cast<std::size_t>(capacity));
    }
}

String::String(wchar_t ch) {
    // A zero character yields an empty string rather than one that holds a zero.
    if (ch != L'\0') {
        __value.push_back(ch);
    }
}

String::String(const wchar_t* pValue) {
    if (pValue != nullptr) {
        __value.assign(pValue);
    }
}

// Narrow text is read as UTF-8 up to its first zero byte.
String::String(const char* pValue) {
    if (pValue != nullptr) {
        __value = Sim::Utf8ToWideLenient(pValue, std::strlen(pValue));
    }
}

String::String(const String& value) = default;
String::String(String&& value) noexcept = default;
String::~String() = default;

String& String::operator=(const String& rhs) = default;
String& String::operator=(String&& rhs) noexcept = default;

String& String::operator=(const wchar_t* pRhs) {
    if (pRhs == nullptr) {
        __value.clear();
    } else {
        __value.assign(pRhs);
    }
    return *this;
}

String& String::operator+=(const String& rhs) {
    __value += rhs.__value;
    return *this;
}

String& String::operator+=(const wchar_t* pRhs) {
    if (pRhs != nullptr) {
        __value += pRhs;
    }
    return *this;
}

String& String::operator+=(wchar_t ch) {
    __value.push_back(ch);
    return *this;
}

wchar_t String::operator[](int index) const {
    if (index < 0 || index >= GetLength()) {
        SetLastResult(E_OUT_OF_RANGE);
        return L'\0';
    }
    return __value[static_cast<std::size_t>(index)];
}

wchar_t& String::operator[](int index) {
    // Out-of-range writes land in this per-thread scratch character, which is reset to zero on
    // each such call. The caller still gets a reference, but the string is untouched.
    static thread_local wchar_t dummy;
    if (index < 0 || index >= GetLength()) {
        SetLastResult(E_OUT_OF_RANGE);
        dummy = L'\0';
        return dummy;
    }
    return __value[static_cast<std::size_t>(index)];
}

bool String::operator==(const String& rhs) const { return __value == rhs.__value; }
bool String::operator!=(const String& rhs) const { return __value != rhs.__value; }

String operator+(const String& lhs, const String& rhs) {
    String r(lhs);
    r += rhs;
    return r;
}

String operator+(const String& lhs, const wchar_t* rhs) {
    String r(lhs);
    r += rhs;
    return r;
}

String operator+(const wchar_t* lhs, const String& rhs) {
    String r(lhs);
    r += rhs;
    return r;
}

result String::Append(const String& str) {
    __value += str.__value;
    return E_SUCCESS;
}

result String::Append(const wchar_t* p) {
    if (p == nullptr) {
        return E_INVALID_ARG;
    }
    __value += p;
    return E_SUCCESS;
}

result String::Append(wchar_t ch) {
    __value.push_back(ch);
    return E_SUCCESS;
}
result String::Append(char ch) {
    // The byte goes through unsigned char, so values above 0x7F become code points 0x80 to 0xFF
    // instead of negative numbers.
    __value.push_back(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
    return E_SUCCESS;
}
result String::Append(int i) {
    __value += std::to_wstring(i);
    return E_SUCCESS;
}
result String::Append(short s) {
    __value += std::to_wstring(s);
    return E_SUCCESS;
}
result String::Append(long l) {
    __value += std::to_wstring(l);
    return E_SUCCESS;
}
result String::Append(long long ll) {
    __value += std::to_wstring(ll);
    return E_SUCCESS;
}

result String::Append(float f) { return Append(static_cast<double>(f)); }

result String::Append(double d) {
    char buf[64];
    // %g keeps six significant digits; for example, 1234567.0 appends "1.23457e+06". The ASCII
    // result is widened one byte per character.
    std::snprintf(buf, sizeof buf, "%g", d);
    for (const char* p = buf; *p; ++p) {
        __value.push_back(static_cast<wchar_t>(*p));
    }
    return E_SUCCESS;
}

void String::Clear() { __value.clear(); }

int String::CompareTo(const String& str) const {
    // Compare by code point (wchar_t is 32-bit; compare as unsigned).
    std::size_t n = std::min(__value.size(), str.__value.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto a = static_cast<unsigned int>(__value[i]);
        auto b = static_cast<unsigned int>(str.__value[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (__value.size() == str.__value.size()) {
        return 0;
    }
    // When one string is a prefix of the other, the shorter sorts first; for example, "ab" comes
    // before "abc".
    return __value.size() < str.__value.size() ? -1 : 1;
}

int String::Compare(const String& str1, const String& str2) { return str1.CompareTo(str2); }

bool String::Contains(const String& str) const { return __value.find(str.__value) != std::wstring::npos; }

bool String::StartsWith(const String& str, int startIndex) const {
    if (startIndex < 0 || startIndex > GetLength()) {
        return false;
    }
    // startIndex may equal the length, and at that position only an empty str matches.
    return __value.compare(static_cast<std::size_t>(startIndex), str.__value.size(), str.__value) == 0 &&
           static_cast<std::size_t>(startIndex) + str.__value.size() <= __value.size();
}

bool String::EndsWith(const String& str) const {
    if (str.__value.size() > __value.size()) {
        return false;
    }
    return __value.compare(__value.size() - str.__value.size(), str.__value.size(), str.__value) == 0;
}

bool String::Equals(const Object& obj) const {
    const String* other = dynamic_cast<const String*>(&obj);
    return other != nullptr && other->__value == __value;
}

bool String::Equals(const String& str, bool caseSensitive) const {
    if (caseSensitive) {
        return __value == str.__value;
    }
    // Case-blind equality folds both sides through ToLowerChar one code point at a time, so the
    // lengths are checked first.
    if (__value.size() != str.__value.size()) {
        return false;
    }
    for (std::size_t i = 0; i < __value.size(); ++i) {
        if (ToLowerChar(__value[i]) != ToLowerChar(str.__value[i])) {
            return false;
        }
    }
    return true;
}

result String::Format(int length, const wchar_t* pFormat, ...) {
    if (pFormat == nullptr || length < 0) {
        return E_INVALID_ARG;
    }
    va_list ap;
    va_start(ap, pFormat);
    std::wstring text = Sim::FormatWide(pFormat, ap);
    va_end(ap);
    // vswprintf rule: at most length-1 characters fit beside the terminator.
    std::size_t limit = length > 0 ? static_cast<std::size_t>(length - 1) : 0;
    // For example, length 4 with formatted text "hello" keeps "hel", and a length of 0 or 1 leaves
    // the string empty.
    if (text.size() > limit) {
        text.resize(limit);
    }
    __value.swap(text);
    return E_SUCCESS;
}

int String::GetCapacity() const { return static_cast<int>(__value.capacity()); }

result String::GetCharAt(int indexAt, wchar_t& ret) const {
    if (indexAt < 0 || indexAt >= GetLength()) {
        return E_OUT_OF_RANGE;
    }
    ret = __value[static_cast<std::size_t>(indexAt)];
    return E_SUCCESS;
}

int String::GetHashCode() const {
    // FNV-1a over the code points.
    std::uint32_t h = 2166136261u;
    for (wchar_t c : __value) {
        h ^= static_cast<std::uint32_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int String::GetLength() const { return static_cast<int>(__value.size()); }

const wchar_t* String::GetPointer() const { return __value.c_str(); }

// startIndex may equal the length; a character search from there finds nothing and reports
// E_OBJ_NOT_FOUND.
result String::IndexOf(wchar_t ch, int startIndex, int& indexOf) const {
    if (startIndex < 0 || startIndex > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    std::size_t pos = __value.find(ch, static_cast<std::size_t>(startIndex));
    if (pos == std::wstring::npos) {
        indexOf = -1;
        return E_OBJ_NOT_FOUND;
    }
    indexOf = static_cast<int>(pos);
    return E_SUCCESS;
}

result String::IndexOf(const String& str, int startIndex, int& indexOf) const {
    if (startIndex < 0 || startIndex > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    std::size_t pos = __value.find(str.__value, static_cast<std::size_t>(startIndex));
    if (pos == std::wstring::npos) {
        indexOf = -1;
        return E_OBJ_NOT_FOUND;
    }
    indexOf = static_cast<int>(pos);
    return E_SUCCESS;
}

result String::LastIndexOf(wchar_t ch, int startIndex, int& indexOf) const {
    // Unlike IndexOf, startIndex must be below the length. rfind looks for the last match that
    // begins at or before startIndex.
    if (startIndex < 0 || startIndex >= GetLength()) {
        return E_OUT_OF_RANGE;
    }
    std::size_t pos = __value.rfind(ch, static_cast<std::size_t>(startIndex));
    if (pos == std::wstring::npos) {
        indexOf = -1;
        return E_OBJ_NOT_FOUND;
    }
    indexOf = static_cast<int>(pos);
    return E_SUCCESS;
}

result String::LastIndexOf(const String& str, int startIndex, int& indexOf) const {
    if (startIndex < 0 || startIndex >= GetLength()) {
        return E_OUT_OF_RANGE;
    }
    // For example, "abcabc" searched for "bc" from 4 finds 4, but from 3 it finds 1.
    std::size_t pos = __value.rfind(str.__value, static_cast<std::size_t>(startIndex));
    if (pos == std::wstring::npos) {
        indexOf = -1;
        return E_OBJ_NOT_FOUND;
    }
    indexOf = static_cast<int>(pos);
    return E_SUCCESS;
}

result String::Insert(wchar_t ch, int indexAt) {
    if (indexAt < 0 || indexAt > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    __value.insert(static_cast<std::size_t>(indexAt), 1, ch);
    return E_SUCCESS;
}

result String::Insert(const String& str, int indexAt) {
    if (indexAt < 0 || indexAt > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    __value.insert(static_cast<std::size_t>(indexAt), str.__value);
    return E_SUCCESS;
}

result String::Insert(const wchar_t* p, int indexAt) {
    if (p == nullptr) {
        return E_INVALID_ARG;
    }
    return Insert(String(p), indexAt);
}

result String::Insert(int i, int indexAt) { return Insert(String(std::to_wstring(i).c_str()), indexAt); }

bool String::IsEmpty() const { return __value.empty(); }

result String::Remove(int startIndex, int count) {
    // The count test is written as count > GetLength() - startIndex so that adding startIndex and
    // count can never overflow int.
    if (startIndex < 0 || count < 0 || startIndex > GetLength() || count > GetLength() - startIndex) {
        return E_OUT_OF_RANGE;
    }
    __value.erase(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(count));
    return E_SUCCESS;
}

void String::Replace(wchar_t original, wchar_t replace) {
    for (wchar_t& c : __value) {
        if (c == original) {
            c = replace;
        }
    }
}

result String::Replace(const String& org, const String& rep) { return Replace(org, rep, 0); }

result String::Replace(const String& org, const String& rep, int startIndex) {
    // An empty org is refused because find would match it at every position.
    if (org.IsEmpty()) {
        return E_INVALID_ARG;
    }
    if (startIndex < 0 || startIndex > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    std::size_t pos = static_cast<std::size_t>(startIndex);
    while ((pos = __value.find(org.__value, pos)) != std::wstring::npos) {
        __value.replace(pos, org.__value.size(), rep.__value);
        // Stepping past the inserted text keeps it from being searched again; for example,
        // replacing "a" with "aa" in "aa" gives "aaaa" and stops.
        pos += rep.__value.size();
    }
    return E_SUCCESS;
}

void String::Reverse() {
    std::wstring r(__value.rbegin(), __value.rend());
    __value.swap(r);
}

result String::SetCapacity(int capacity) {
    if (capacity < 0) {
        return E_INVALID_ARG;
    }
    // A capacity below the current length cuts the text to that length before reserving.
    if (static_cast<std::size_t>(capacity) < __value.size()) {
        __value.resize(static_cast<std::size_t>(capacity));
    }
    __value.reserve(static_cast<std::size_t>(capacity));
    return E_SUCCESS;
}

result String::SetCharAt(wchar_t ch, int indexAt) {
    if (indexAt < 0 || indexAt >= GetLength()) {
        return E_OUT_OF_RANGE;
    }
    __value[static_cast<std::size_t>(indexAt)] = ch;
    return E_SUCCESS;
}

result String::SetLength(int newLength) {
    if (newLength < 0) {
        return E_INVALID_ARG;
    }
    // Growing pads with spaces, so "ab" with 4 becomes "ab  "; shrinking cuts characters from the
    // end.
    __value.resize(static_cast<std::size_t>(newLength), L' ');
    return E_SUCCESS;
}

result String::SubString(int startIndex, String& out) const {
    if (startIndex < 0 || startIndex > GetLength()) {
        return E_OUT_OF_RANGE;
    }
    out.__value = __value.substr(static_cast<std::size_t>(startIndex));
    return E_SUCCESS;
}

result String::SubString(int startIndex, int length, String& out) const {
    // Uses the same overflow-free bound as Remove: length is compared with what remains after
    // startIndex.
    if (startIndex < 0 || length < 0 || startIndex > GetLength() || length > GetLength() - startIndex) {
        return E_OUT_OF_RANGE;
    }
    out.__value = __value.substr(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length));
    return E_SUCCESS;
}

result String::ToLowerCase(String& out) const {
    std::wstring r(__value);
    for (wchar_t& c : r) c = ToLowerChar(c);
    out.__value.swap(r);
    return E_SUCCESS;
}

result String::ToUpperCase(String& out) const {
    std::wstring r(__value);
    for (wchar_t& c : r) c = ToUpperChar(c);
    out.__value.swap(r);
    return E_SUCCESS;
}

void String::ToLowerCase() {
    for (wchar_t& c : __value) c = ToLowerChar(c);
}

void String::ToUpperCase() {
    for (wchar_t& c : __value) c = ToUpperChar(c);
}

void String::Trim() {
    // Leading and trailing code points up to 0x20 (space and the control characters) are dropped,
    // and an all-blank string becomes empty.
    std::size_t b = 0;
    std::size_t e = __value.size();
    while (b < e && static_cast<unsigned int>(__value[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned int>(__value[e - 1]) <= 0x20) --e;
    __value = __value.substr(b, e - b);
}

std::string String::ToUtf8() const { return Sim::WideToUtf8(__value); }

}}  // namespace Tizen::Base
