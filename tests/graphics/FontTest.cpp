// Font measurement through FreeType and the shipped font, and the fixed metrics for exact tests.
#include <Tizen/Graphics/Font.h>

#include <Sim/TextMetrics.h>

#include <gtest/gtest.h>

using namespace Tizen::Graphics;
using Tizen::Base::String;

namespace {

// d starts at -1 by -1, so a result left unchanged shows up as negative. The checks are EXPECT, so
// a failure still returns d.
Dimension Extent(int style, int size, const String& text) {
    Font font;
    EXPECT_EQ(E_SUCCESS, font.Construct(style, size));
    Dimension d(-1, -1);
    EXPECT_EQ(E_SUCCESS, font.GetTextExtent(text, text.GetLength(), d));
    return d;
}

}  // namespace

TEST(FontTest, ShippedFontIsUsable) {
    ASSERT_TRUE(Sim::TextMetrics::Available()) << Sim::TextMetrics::FontFile(false);
    // Also confirms that no earlier test left fixed metrics on.
    ASSERT_FALSE(Sim::TextMetrics::IsFixed());
}

TEST(FontTest, ExtentIsDeterministicAndGrowsWithTextAndSize) {
    const String text(L"Show password");
    Dimension a = Extent(FONT_STYLE_PLAIN, 32, text);
    Dimension b = Extent(FONT_STYLE_PLAIN, 32, text);
    EXPECT_EQ(a, b);
    EXPECT_GT(a.width, 100);
    EXPECT_GT(a.height, 30);

    Dimension longer = Extent(FONT_STYLE_PLAIN, 32, String(L"Show password again"));
    EXPECT_GT(longer.width, a.width);
    // Height follows the size, not the text.
    EXPECT_EQ(longer.height, a.height);

    Dimension bigger = Extent(FONT_STYLE_PLAIN, 40, text);
    EXPECT_GT(bigger.width, a.width);
    EXPECT_GT(bigger.height, a.height);

    // A prefix measures less than the whole; length 0 measures nothing.
    Font font;
    ASSERT_EQ(E_SUCCESS, font.Construct(FONT_STYLE_PLAIN, 32));
    Dimension prefix;
    ASSERT_EQ(E_SUCCESS, font.GetTextExtent(text, 4, prefix));
    EXPECT_LT(prefix.width, a.width);
    // Measuring the first 4 characters gives the same width as measuring "Show" alone.
    EXPECT_EQ(prefix.width, Extent(FONT_STYLE_PLAIN, 32, String(L"Show")).width);
    ASSERT_EQ(E_SUCCESS, font.GetTextExtent(text, 0, prefix));
    EXPECT_EQ(0, prefix.width);
}

TEST(FontTest, BoldIsWiderThanPlain) {
    const String text(L"Welcome to your Varnek!");
    EXPECT_GT(Extent(FONT_STYLE_BOLD, 32, text).width, Extent(FONT_STYLE_PLAIN, 32, text).width);
}

TEST(FontTest, RefusesBadArguments) {
    Font font;
    Dimension d(7, 7);
    // Measuring before Construct is refused.
    EXPECT_EQ(E_INVALID_STATE, font.GetTextExtent(String(L"x"), 1, d));
    // Size 0, two styles at once and an unknown style bit are all refused, and the font stays
    // unconstructed.
    EXPECT_EQ(E_INVALID_ARG, font.Construct(FONT_STYLE_PLAIN, 0));  // size 0: the 320-wide form case
    EXPECT_EQ(E_INVALID_ARG, font.Construct(FONT_STYLE_PLAIN | FONT_STYLE_BOLD, 20));
    EXPECT_EQ(E_INVALID_ARG, font.Construct(0x40, 20));
    EXPECT_FALSE(font.IsConstructed());

    ASSERT_EQ(E_SUCCESS, font.Construct(FONT_STYLE_BOLD, 20));
    EXPECT_TRUE(font.IsBold());
    EXPECT_EQ(20, font.GetSize());
    // A length of 4 for a 3-character text and a length of -1 are both out of range; d keeps the 7
    // it started with.
    EXPECT_EQ(E_OUT_OF_RANGE, font.GetTextExtent(String(L"abc"), 4, d));
    EXPECT_EQ(E_OUT_OF_RANGE, font.GetTextExtent(String(L"abc"), -1, d));
    EXPECT_EQ(7, d.width);  // untouched on failure

    font.SetUnderline(true);
    EXPECT_TRUE(font.IsUnderlined());
    // The copy keeps the underline, so it compares equal.
    Font copy(font);
    EXPECT_TRUE(copy.Equals(font));
}

TEST(FontTest, FixedMetricsGiveExactNumbers) {
    Sim::TextMetrics::UseFixed(50, 125);
    // Fixed metrics give 4 × 10 = 40 by 25, and bold measures the same as plain.
    Dimension d = Extent(FONT_STYLE_PLAIN, 20, String(L"abcd"));
    Dimension bold = Extent(FONT_STYLE_BOLD, 20, String(L"abcd"));
    // Restored before the checks, so the following tests use the font again.
    Sim::TextMetrics::UseFont();
    EXPECT_EQ(40, d.width);
    EXPECT_EQ(25, d.height);
    EXPECT_EQ(d, bold);
}
