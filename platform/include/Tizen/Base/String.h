#pragma once
// The platform's text type: a mutable sequence of 4-byte wide characters
// (UTF-32). Construction from const char* decodes UTF-8.
#include <Tizen/Base/Object.h>
#include <string>

namespace Tizen { namespace Base {

class String : public Object {
public:
    String();
    explicit String(int capacity);
    String(wchar_t ch);
    String(const wchar_t* pValue);
    String(const char* pValue);  // UTF-8; invalid sequences become U+FFFD
    String(const String& value);
    String(String&& value) noexcept;
    ~String() override;

    String& operator=(const String& rhs);
    String& operator=(String&& rhs) noexcept;
    String& operator=(const wchar_t* pRhs);
    String& operator+=(const String& rhs);
    String& operator+=(const wchar_t* pRhs);
    String& operator+=(wchar_t ch);
    wchar_t operator[](int index) const;
    wchar_t& operator[](int index);
    bool operator==(const String& rhs) const;
    bool operator!=(const String& rhs) const;
    friend String operator+(const String& lhs, const String& rhs);

    result Append(const String& str);
    result Append(const wchar_t* p);
    result Append(wchar_t ch);
    result Append(char ch);
    result Append(int i);
    result Append(short s);
    result Append(long l);
    result Append(long long ll);
    result Append(float f);
    result Append(double d);

    void Clear();
    int CompareTo(const String& str) const;  // <0, 0, >0 by code point
    static int Compare(const String& str1, const String& str2);

    bool Contains(const String& str) const;
    bool StartsWith(const String& str, int startIndex = 0) const;
    bool EndsWith(const String& str) const;
    bool Equals(const Object& obj) const override;
    bool Equals(const String& str, bool caseSensitive = true) const;

    // printf-style formatting into this string (which is cleared first).
    // Conversions: %d %i %u %x %X %o %c %s (UTF-8 char*) %ls %S (wide) %f %g %e %p %%,
    // flags, width, precision, length modifiers and positional %1$d.
    // The result keeps at most length-1 characters, as vswprintf would.
    result Format(int length, const wchar_t* pFormat, ...);

    int GetCapacity() const;
    result GetCharAt(int indexAt, wchar_t& ret) const;
    int GetHashCode() const override;
    int GetLength() const;
    const wchar_t* GetPointer() const;  // zero-terminated, for %ls

    result IndexOf(wchar_t ch, int startIndex, int& indexOf) const;
    result IndexOf(const String& str, int startIndex, int& indexOf) const;
    result LastIndexOf(wchar_t ch, int startIndex, int& indexOf) const;
    result LastIndexOf(const String& str, int startIndex, int& indexOf) const;

    result Insert(wchar_t ch, int indexAt);
    result Insert(const String& str, int indexAt);
    result Insert(const wchar_t* p, int indexAt);
    result Insert(int i, int indexAt);
    bool IsEmpty() const;

    result Remove(int startIndex, int count);
    void Replace(wchar_t original, wchar_t replace);
    result Replace(const String& org, const String& rep);
    result Replace(const String& org, const String& rep, int startIndex);
    void Reverse();

    result SetCapacity(int capacity);
    result SetCharAt(wchar_t ch, int indexAt);
    result SetLength(int newLength);

    result SubString(int startIndex, String& out) const;
    result SubString(int startIndex, int length, String& out) const;

    result ToLowerCase(String& out) const;
    result ToUpperCase(String& out) const;
    void ToLowerCase();
    void ToUpperCase();
    void ToLower() { ToLowerCase(); }
    void ToUpper() { ToUpperCase(); }
    void Trim();  // removes leading and trailing characters <= U+0020

    // Stand-in conveniences (not on the device API): UTF-8 and std::wstring views.
    std::string ToUtf8() const;
    const std::wstring& ToStdWString() const { return __value; }

private:
    std::wstring __value;
};

String operator+(const String& lhs, const String& rhs);
String operator+(const String& lhs, const wchar_t* rhs);
String operator+(const wchar_t* lhs, const String& rhs);

}}  // namespace Tizen::Base
