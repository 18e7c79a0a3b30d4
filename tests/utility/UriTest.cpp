/*
 * Checks the Uri class in four tests. A table of texts is parsed with SetUri and every component
 * is read back. Malformed texts must return E_INVALID_FORMAT and leave the Uri with the value it
 * held before. Non-ASCII text stays raw in the plain getters, while the encoded getters
 * percent-encode it. A last test covers copying one Uri into another, comparison that ignores
 * scheme case, and Clear. Each table row runs as a separate parameterized test, named by the
 * generator from CaseName.h.
 */
#include "CaseName.h"
#include <Tizen/Base/Utility/Uri.h>

#include <gtest/gtest.h>

#include <string>

using namespace Tizen::Base;
using namespace Tizen::Base::Utility;

namespace {

// One expected parse of text. An empty string marks an absent component and port -1 marks no port,
// as the empty-text row and Clear both show. The scheme field also sets the IsAbsolute
// expectation.
struct UriCase {
    const wchar_t* text;
    const wchar_t* scheme;
    const wchar_t* authority;
    const wchar_t* host;
    int port;
    const wchar_t* path;
    const wchar_t* query;
    const wchar_t* fragment;
    bool opaque;
};

// gtest finds this overload through argument-dependent lookup. It prints a case as its input text
// in UTF-8 rather than as raw pointer values.
void PrintTo(const UriCase& c, std::ostream* os) { *os << String(c.text).ToUtf8(); }

class UriParseTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(UriParseTest, SplitsIntoComponents) {
    const UriCase& c = GetParam();
    Uri uri;
    ASSERT_EQ(E_SUCCESS, uri.SetUri(String(c.text)));
    EXPECT_EQ(std::wstring(c.scheme), uri.GetScheme().ToStdWString());
    EXPECT_EQ(std::wstring(c.authority), uri.GetAuthority().ToStdWString());
    EXPECT_EQ(std::wstring(c.host), uri.GetHost().ToStdWString());
    EXPECT_EQ(c.port, uri.GetPort());
    EXPECT_EQ(std::wstring(c.path), uri.GetPath().ToStdWString());
    EXPECT_EQ(std::wstring(c.query), uri.GetQuery().ToStdWString());
    EXPECT_EQ(std::wstring(c.fragment), uri.GetFragment().ToStdWString());
    EXPECT_EQ(c.opaque, uri.IsOpaque());
    // Absoluteness is not a column of the table. A row must be absolute exactly when its scheme is
    // non-empty, so "//host:80/p" is relative even though it has a host.
    EXPECT_EQ(*c.scheme != L'\0', uri.IsAbsolute());
    EXPECT_EQ(std::wstring(c.text), uri.ToString().ToStdWString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UriParseTest,
    ::testing::Values(UriCase{L"https://h/x", L"https", L"h", L"h", -1, L"/x", L"", L"", false},
                      UriCase{L"host/path", L"", L"", L"", -1, L"host/path", L"", L"", false},
                      UriCase{L"account.example.com", L"", L"", L"", -1, L"account.example.com", L"", L"", false},
                      // A leading name followed by ":" is a scheme, as RFC 3986 reads it.
                      UriCase{L"localhost:8443", L"localhost", L"", L"", -1, L"8443", L"", L"", true},
                      UriCase{L"stg.example.com:8443/x", L"stg.example.com", L"", L"", -1, L"8443/x", L"", L"", true},
                      UriCase{L"HTTP://Example.COM", L"HTTP", L"Example.COM", L"Example.COM", -1, L"", L"", L"", false},
                      UriCase{L"http://user:pw@example.com:8080/a/b?q=1&r=2#frag", L"http", L"user:pw@example.com:8080",
                              L"example.com", 8080, L"/a/b", L"q=1&r=2", L"frag", false},
                      UriCase{L"http://[::1]:443/", L"http", L"[::1]:443", L"[::1]", 443, L"/", L"", L"", false},
                      UriCase{L"http://h:/p", L"http", L"h:", L"h", -1, L"/p", L"", L"", false},
                      UriCase{L"mailto:a@b.com", L"mailto", L"", L"", -1, L"a@b.com", L"", L"", true},
                      UriCase{L"//host:80/p", L"", L"host:80", L"host", 80, L"/p", L"", L"", false},
                      UriCase{L"/only/path?x=a:b/c?d", L"", L"", L"", -1, L"/only/path", L"x=a:b/c?d", L"", false},
                      UriCase{L"a/b:c", L"", L"", L"", -1, L"a/b:c", L"", L"", false},
                      UriCase{L"file:///tmp/x", L"file", L"", L"", -1, L"/tmp/x", L"", L"", false},
                      UriCase{L"http://h/a%20b?k=%C3%A9", L"http", L"h", L"h", -1, L"/a b", L"k=\u00e9", L"", false},
                      UriCase{L"", L"", L"", L"", -1, L"", L"", L"", false}),
    VarnekTest::CaseName());

TEST(UriTest, MalformedTextIsRefusedAndTheOldValueKept) {
    const wchar_t* const bad[] = {
        L"http://exa mple.com",  // space
        L"1http://x",            // scheme must begin with a letter
        L":nothing",             // empty scheme
        L"192.168.0.1:8080",     // ":" in the first segment of a relative path
        L"http://h:80x/",        // port not a number
        L"http://h:70000/",      // port out of range
        L"http://[::1/",         // unclosed IP literal
        L"http://[zz]/",         // not an IPv6 address
        L"http://[::1]x/",       // junk after the IP literal
        L"http://a@b@c/",        // "@" in the host
        L"http://h/a%2",         // truncated escape
        L"http://h/a%zz",        // escape without hex digits
        L"http://h/#a#b",        // second "#"
        L"http://h/<x>",         // character outside the grammar
        L"http://h/\x01",        // control
        L"http://h/a b",
    };
    for (const wchar_t* text : bad) {
        Uri uri;
        ASSERT_EQ(E_SUCCESS, uri.SetUri(String(L"https://kept/x")));
        // The rejected text is streamed as UTF-8, so a failure message names the entry that broke.
        EXPECT_EQ(E_INVALID_FORMAT, uri.SetUri(String(text))) << String(text).ToUtf8();
        EXPECT_EQ(L"https", uri.GetScheme().ToStdWString());
        EXPECT_EQ(L"https://kept/x", uri.ToString().ToStdWString());
    }
}

// Non-ASCII characters pass SetUri. ToString and GetPath return them exactly as given.
// GetEncodedPath and GetEncodedString percent-encode their UTF-8 bytes and leave the ASCII parts
// alone.
TEST(UriTest, NonAsciiIsAcceptedAndEncodedOnRequest) {
    Uri uri;
    ASSERT_EQ(E_SUCCESS, uri.SetUri(String(L"http://h/\u00fc?q=\ud55c#f")));
    EXPECT_EQ(L"/\u00fc", uri.GetPath().ToStdWString());
    EXPECT_EQ(L"/%C3%BC", uri.GetEncodedPath().ToStdWString());
    EXPECT_EQ(L"http://h/%C3%BC?q=%ED%95%9C#f", uri.GetEncodedString().ToStdWString());
    EXPECT_EQ(L"http://h/\u00fc?q=\ud55c#f", uri.ToString().ToStdWString());
    // The scheme-specific part runs from after "scheme:" up to the "#". It keeps "//h", the path
    // and the query raw, and leaves out the fragment.
    EXPECT_EQ(L"//h/\u00fc?q=\ud55c", uri.GetSchemeSpecificPart().ToStdWString());
}

// SetUri also accepts another Uri. Equal Uris must have equal hash codes. Equals ignores the case
// of the scheme but not of the path, so "/x" differs from "/X". Clear returns to the empty state:
// empty text, port -1 and not absolute.
TEST(UriTest, CopyClearAndCompare) {
    Uri a;
    ASSERT_EQ(E_SUCCESS, a.SetUri(String(L"HTTPS://h/x")));
    Uri b;
    ASSERT_EQ(E_SUCCESS, b.SetUri(a));
    EXPECT_TRUE(b.Equals(a));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    Uri c;
    ASSERT_EQ(E_SUCCESS, c.SetUri(String(L"https://h/x")));
    EXPECT_TRUE(c.Equals(a));  // scheme compared without case
    ASSERT_EQ(E_SUCCESS, c.SetUri(String(L"https://h/X")));
    EXPECT_FALSE(c.Equals(a));
    b.Clear();
    EXPECT_EQ(L"", b.ToString().ToStdWString());
    EXPECT_EQ(-1, b.GetPort());
    EXPECT_FALSE(b.IsAbsolute());
}

}  // namespace
