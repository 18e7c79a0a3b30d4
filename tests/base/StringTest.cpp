/*
 * Checks the String class through its public calls: UTF-8 decoding on construction, printf-style
 * Format with width, precision and positional arguments, case-aware comparison and hashing,
 * searching, substrings and in-place edits. Each test builds small strings and compares the result
 * with an expected wide literal. Several checks pin one error rule: a refused call returns
 * E_OUT_OF_RANGE or E_OBJ_NOT_FOUND and leaves both its output argument and the receiver as they
 * were.
 */
#include <Tizen/Base/String.h>

#include <gtest/gtest.h>

#include <climits>

using Tizen::Base::String;

namespace {

TEST(String, Utf8ConstructionCountsCodePoints) {
    // Ten code points: the five letters of the first word, a space, two Hangul syllables, a space
    // and the four-byte sequence, which becomes one element at index 9; this relies on wchar_t
    // holding a full code point.
    String s("Größe 한국 \xF0\x9F\x98\x80");
    EXPECT_EQ(10, s.GetLength());
    EXPECT_EQ(L'ö', s[2]);
    EXPECT_EQ(wchar_t(0x1F600), s[9]);
    EXPECT_EQ("Größe 한국 \xF0\x9F\x98\x80", s.ToUtf8());
    // A broken sequence does not stop the text: it becomes U+FFFD.
    String broken("a\xC3(b");
    // The lead byte 0xC3 is followed by '(' instead of a continuation byte, so it alone turns into
    // U+FFFD and '(' is kept: a, U+FFFD, (, b gives 4.
    EXPECT_EQ(4, broken.GetLength());
    EXPECT_EQ(wchar_t(0xFFFD), broken[1]);
}

TEST(String, FormatSpecifiersAndPositions) {
    struct Case {
        const char* name;
        String got;
        const wchar_t* want;
    };
    String a, b, c, d, e, f, g;
    a.Format(255, L"%d-%x-%X-%c-%ls", 42, 255, 255, L'Z', L"wide");
    b.Format(255, L"%s|%ls", "Größe", L"Größe");
    c.Format(255, L"%2$ls %1$d", 7, L"seven");
    // The leading 0 is literal text, not a flag, so 5 prints as "05"; %05d pads 42 to five digits
    // and %-4d pads 3 on the right to width 4.
    d.Format(255, L"0%d:%05d:%-4d|", 5, 42, 3);
    e.Format(255, L"%.2f %lld %u%%", 3.14159, 1234567890123LL, 4000000000u);
    // %.2ls keeps only the first two characters, "ef" of "efgh".
    f.Format(255, L"[%5ls][%-5s][%.2ls]", L"ab", "cd", L"efgh");
    g.Format(255, L"%1$s and %1$s", "twice");
    const Case cases[] = {
        {"ints, hex, char, wide", a, L"42-ff-FF-Z-wide"},
        {"utf8 and wide text", b, L"Größe|Größe"},
        {"positional", c, L"seven 7"},
        {"zero pad and width", d, L"05:00042:3   |"},
        {"floating and long long", e, L"3.14 1234567890123 4000000000%"},
        {"text width and precision", f, L"[   ab][cd   ][ef]"},
        {"same position twice", g, L"twice and twice"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(String(k.want), k.got) << k.name;
    }
}

TEST(String, FormatTruncatesToLimitMinusOne) {
    String s;
    // A limit of 5 keeps 4 characters, leaving one place for the terminator; with limit 3, 12345
    // becomes "12".
    EXPECT_EQ(E_SUCCESS, s.Format(5, L"%ls", L"abcdefgh"));
    EXPECT_EQ(String(L"abcd"), s);
    EXPECT_EQ(E_SUCCESS, s.Format(3, L"%d", 12345));
    EXPECT_EQ(String(L"12"), s);
    // An unknown conversion is copied, a missing argument never read past the list.
    EXPECT_EQ(E_SUCCESS, s.Format(70, L"100%% %k done"));
    EXPECT_EQ(String(L"100% %k done"), s);
}

TEST(String, ComparisonRules) {
    String mixed(L"Hello World");
    EXPECT_TRUE(mixed.Equals(String(L"hello world"), false));
    EXPECT_FALSE(mixed.Equals(String(L"hello world"), true));
    EXPECT_FALSE(mixed.Equals(String(L"hello world")));  // case-sensitive by default
    EXPECT_TRUE(String(L"ÄÖÜ").Equals(String(L"äöü"), false));
    EXPECT_LT(String(L"abc").CompareTo(String(L"abd")), 0);
    EXPECT_GT(String(L"abcd").CompareTo(String(L"abc")), 0);
    EXPECT_EQ(0, String(L"x").CompareTo(String(L"x")));
    EXPECT_TRUE(mixed.StartsWith(L"Hello"));
    // The second argument is the index where the match must begin; "World" begins at 6, so
    // starting at 7 fails.
    EXPECT_TRUE(mixed.StartsWith(L"World", 6));
    EXPECT_FALSE(mixed.StartsWith(L"World", 7));
    EXPECT_TRUE(mixed.EndsWith(L"World"));
    EXPECT_TRUE(mixed.Contains(L"o W"));
    EXPECT_EQ(String(L"a").GetHashCode(), String("a").GetHashCode());
    EXPECT_TRUE(String(L"k").Equals(static_cast<const Tizen::Base::Object&>(String(L"k"))));
}

TEST(String, SearchAndSubstringFailuresLeaveOutput) {
    String s(L"key:value:tail");
    int index = 99;
    EXPECT_EQ(E_SUCCESS, s.IndexOf(L':', 0, index));
    EXPECT_EQ(3, index);
    EXPECT_EQ(E_SUCCESS, s.IndexOf(String(L":"), 4, index));
    EXPECT_EQ(9, index);
    EXPECT_EQ(E_SUCCESS, s.LastIndexOf(L':', s.GetLength() - 1, index));
    EXPECT_EQ(9, index);
    EXPECT_EQ(E_OBJ_NOT_FOUND, s.IndexOf(L'#', 0, index));
    EXPECT_EQ(E_OUT_OF_RANGE, s.IndexOf(L':', 99, index));

    String out(L"untouched");
    EXPECT_EQ(E_SUCCESS, s.SubString(4, 5, out));
    EXPECT_EQ(String(L"value"), out);
    EXPECT_EQ(E_SUCCESS, s.SubString(10, out));
    EXPECT_EQ(String(L"tail"), out);
    // A start equal to the length is allowed and yields an empty string.
    EXPECT_EQ(E_SUCCESS, s.SubString(s.GetLength(), out));
    EXPECT_TRUE(out.IsEmpty());
    out = L"untouched";
    EXPECT_EQ(E_OUT_OF_RANGE, s.SubString(10, 5, out));
    EXPECT_EQ(E_OUT_OF_RANGE, s.SubString(-1, out));
    // 10 plus INT_MAX does not fit in int; the call must still report out of range.
    EXPECT_EQ(E_OUT_OF_RANGE, s.SubString(10, INT_MAX, out));  // no overflow in the range check
    EXPECT_EQ(String(L"untouched"), out);
    String copy(s);
    EXPECT_EQ(E_OUT_OF_RANGE, copy.Remove(1, INT_MAX));
    EXPECT_EQ(s, copy);
    wchar_t ch = L'?';
    EXPECT_EQ(E_OUT_OF_RANGE, s.GetCharAt(50, ch));
    EXPECT_EQ(L'?', ch);
}

TEST(String, EditingMembers) {
    String s(L"  Mixed Case  ");
    s.Trim();
    EXPECT_EQ(String(L"Mixed Case"), s);
    String lower;
    s.ToLowerCase(lower);
    EXPECT_EQ(String(L"mixed case"), lower);
    EXPECT_EQ(String(L"Mixed Case"), s);  // the copy form leaves the source
    s.ToUpperCase();
    EXPECT_EQ(String(L"MIXED CASE"), s);

    String t(L"ac");
    EXPECT_EQ(E_SUCCESS, t.Insert(L'b', 1));
    EXPECT_EQ(E_SUCCESS, t.Insert(String(L"__"), 3));
    EXPECT_EQ(String(L"abc__"), t);
    EXPECT_EQ(E_OUT_OF_RANGE, t.Insert(L'x', 9));
    EXPECT_EQ(E_SUCCESS, t.Replace(String(L"_"), String(L"-")));
    EXPECT_EQ(String(L"abc--"), t);
    EXPECT_EQ(E_SUCCESS, t.Remove(3, 2));
    EXPECT_EQ(String(L"abc"), t);
    EXPECT_EQ(E_OUT_OF_RANGE, t.Remove(2, 5));
    t.Append(12);
    t.Append(L'!');
    EXPECT_EQ(String(L"abc12!"), t);
    EXPECT_EQ(String(L"abc12!x"), t + L"x");
}

}  // namespace
