// EnrichedText layout: wrapping, heights, abbreviation, alignment and the link hit-test.
#include <Tizen/Graphics/EnrichedText.h>

#include <Sim/TextMetrics.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Tizen::Graphics;
using Tizen::Base::String;
using Tizen::Base::Utility::LINK_TYPE_URL;
using Tizen::Base::Utility::LinkInfo;

namespace {

// Fixed metrics: at size 20 every character is 10 px wide and a line 25 px high.
class FixedMetricsTest : public ::testing::Test {
protected:
    // Fixed metrics make every width and height below exact. TearDown brings back the real font's
    // metrics, so later tests measure with the font; FontTest, for instance, checks that metrics
    // are not fixed.
    void SetUp() override { Sim::TextMetrics::UseFixed(50, 125); }
    void TearDown() override { Sim::TextMetrics::UseFont(); }

    // An element owned by the test; the enriched text only points to it.
    TextElement& Element(const wchar_t* text, bool link = false, const wchar_t* linkString = L"") {
        // Elements live in the fixture's vector for the whole test, because the enriched text
        // keeps only a pointer. Each gets a plain size-20 font, which is 10 px per character here.
        elements.push_back(std::make_unique<TextElement>());
        TextElement& e = *elements.back();
        if (link) {
            EXPECT_EQ(E_SUCCESS, e.Construct(String(text), LINK_TYPE_URL, String(linkString)));
        } else {
            EXPECT_EQ(E_SUCCESS, e.Construct(String(text)));
        }
        Font font;
        EXPECT_EQ(E_SUCCESS, font.Construct(FONT_STYLE_PLAIN, 20));
        EXPECT_EQ(E_SUCCESS, e.SetFont(font));
        return e;
    }

    // Destroyed with the fixture, after each test body's EnrichedText is already gone.
    std::vector<std::unique_ptr<TextElement>> elements;
};

// Joins the run texts of one line, which may come from several elements.
String LineText(const EnrichedText::LaidOutLine& line) {
    String s;
    for (const auto& run : line.runs) s.Append(run.text);
    return s;
}

}  // namespace

TEST_F(FixedMetricsTest, WrapStylesGiveTheirLineCounts) {
    // The 100-px box holds 10 characters. Word wrap breaks after "aaaa bbbb ", exactly 100 px, and
    // a 15-character word is cut at 10. For "aaaa bbbbbbbbbbbb", character wrap fills the line
    // with "aaaa bbbbb", while word wrap moves the 12-character word down and cuts it, giving 3
    // lines. Without wrapping only "\n" breaks, so "one", "two", "" and "four" make 4 lines. Empty
    // text has no lines.
    struct Case {
        TextWrap wrap;
        const wchar_t* text;
        int lines;
        const wchar_t* firstLine;
    } cases[] = {
        {TEXT_WRAP_WORD_WRAP, L"aaaa bbbb cccc dddd", 2, L"aaaa bbbb "},
        {TEXT_WRAP_WORD_WRAP, L"aaaaaaaaaaaaaaa", 2, L"aaaaaaaaaa"},  // a too-long word is cut
        {TEXT_WRAP_CHARACTER_WRAP, L"aaaa bbbb cccc dddd", 2, L"aaaa bbbb "},
        {TEXT_WRAP_CHARACTER_WRAP, L"aaaa bbbbbbbbbbbb", 2, L"aaaa bbbbb"},
        {TEXT_WRAP_WORD_WRAP, L"aaaa bbbbbbbbbbbb", 3, L"aaaa "},  // then "bbbbbbbbbb", "bb"
        {TEXT_WRAP_NONE, L"aaaa bbbb cccc dddd", 1, L"aaaa bbbb cccc dddd"},
        {TEXT_WRAP_NONE, L"one\ntwo\n\nfour\n", 4, L"one"},  // a final "\n" opens no line
        {TEXT_WRAP_WORD_WRAP, L"", 0, nullptr},
    };
    for (const Case& c : cases) {
        EnrichedText text;
        // 500 px of height leaves room for every case, so height never limits the line count.
        ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(100, 500)));
        ASSERT_EQ(E_SUCCESS, text.SetTextWrapStyle(c.wrap));
        ASSERT_EQ(E_SUCCESS, text.Add(Element(c.text)));
        ASSERT_EQ(E_SUCCESS, text.Refresh());
        SCOPED_TRACE(String(c.text).ToUtf8());
        EXPECT_EQ(c.lines, text.GetTotalLineCount());
        // Each line is 25 px high, so the height is the line count times 25, and 0 for empty text.
        EXPECT_EQ(c.lines * 25, text.GetTotalLineHeight());
        if (c.firstLine) {
            EXPECT_EQ(String(c.firstLine), LineText(text.GetLaidOutLines().at(0)));
        }
    }
}

TEST_F(FixedMetricsTest, WrapsAcrossElementsAndMeasuresWithoutRefresh) {
    // The way the programs measure a text's height: no Refresh before GetTotalLineHeight.
    EnrichedText text;
    ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(100, 1280)));
    ASSERT_EQ(E_SUCCESS, text.SetTextWrapStyle(TEXT_WRAP_WORD_WRAP));
    // Lengths 5, 10 and 9 make the 24 characters counted across elements. At 10 characters per
    // line the text lays out as "aaaa bbbb ", "cccc dddd ", "eeee": 3 lines of 25 px, computed on
    // demand without a Refresh.
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"aaaa ")));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"bbbb cccc ")));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"dddd eeee")));
    EXPECT_EQ(24, text.GetTextLength());
    EXPECT_EQ(75, text.GetTotalLineHeight());
    const auto& lines = text.GetLaidOutLines();
    ASSERT_EQ(3u, lines.size());
    ASSERT_EQ(2u, lines[0].runs.size());  // "aaaa " from element 0, "bbbb " from element 1
    // The second run starts after the 5 characters of element 0.
    EXPECT_EQ(50, lines[0].runs[1].x);
    EXPECT_EQ(1, lines[0].runs[1].elementIndex);
    // Worked: 10 characters give 100 px, less 10 px for the space.
    EXPECT_EQ(90, lines[0].width);  // the space at the break does not count
    EXPECT_EQ(25, lines[1].y);

    // Narrowing the box and refreshing adds lines.
    ASSERT_EQ(E_SUCCESS, text.SetSize(Dimension(50, 1280)));
    EXPECT_EQ(5, text.GetTotalLineCount());
    EXPECT_EQ(E_INVALID_ARG, text.SetSize(Dimension(0, 10)));
}

TEST_F(FixedMetricsTest, LinkHitTestIsRelativeToTheTextOrigin) {
    EnrichedText text;
    ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(300, 100)));
    ASSERT_EQ(E_SUCCESS, text.SetTextWrapStyle(TEXT_WRAP_WORD_WRAP));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"Read ")));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"the terms", true, L"HyperLink")));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L" now")));
    // One 25-px line: "Read " spans x 0..49, the link "the terms" 50..139 and " now" 140..179, 180
    // px in all.
    ASSERT_EQ(E_SUCCESS, text.Refresh());

    LinkInfo info;
    ASSERT_EQ(E_SUCCESS, text.GetLinkInfoFromPosition(Point(50, 0), info));  // first link pixel
    EXPECT_EQ(LINK_TYPE_URL, info.GetLinkType());
    EXPECT_EQ(String(L"HyperLink"), info.GetLink());
    EXPECT_EQ(String(L"the terms"), info.GetText());
    EXPECT_EQ(E_SUCCESS, text.GetLinkInfoFromPosition(139, 24, info));  // last link pixel

    struct Miss {
        int x, y;
    } misses[] = {{49, 10}, {140, 10}, {60, 25}, {60, -1}, {10, 10}, {290, 10}};
    for (const Miss& m : misses) {
        LinkInfo none;
        EXPECT_EQ(E_OBJ_NOT_FOUND, text.GetLinkInfoFromPosition(Point(m.x, m.y), none)) << m.x << "," << m.y;
    }

    // Centring moves the line (width 180 in 300) and the link with it.
    ASSERT_EQ(E_SUCCESS, text.SetHorizontalAlignment(TEXT_ALIGNMENT_CENTER));
    ASSERT_EQ(E_SUCCESS, text.SetVerticalAlignment(TEXT_ALIGNMENT_MIDDLE));
    ASSERT_EQ(E_SUCCESS, text.Refresh());
    // x 60 now falls before the link, and y 10 is above the line.
    EXPECT_EQ(E_OBJ_NOT_FOUND, text.GetLinkInfoFromPosition(Point(60, 10), info));
    EXPECT_EQ(E_SUCCESS, text.GetLinkInfoFromPosition(Point(115, 40), info));  // y 37..61
    EXPECT_EQ(E_OBJ_NOT_FOUND, text.GetLinkInfoFromPosition(Point(115, 10), info));
}

TEST_F(FixedMetricsTest, AbbreviationCutsTheLastShownLine) {
    EnrichedText text;
    // The 30-px box shows one 25-px line; a second line would need 50 px.
    ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(100, 30)));
    ASSERT_EQ(E_SUCCESS, text.SetTextWrapStyle(TEXT_WRAP_WORD_WRAP));
    ASSERT_EQ(E_SUCCESS, text.SetTextAbbreviationEnabled(true));
    ASSERT_EQ(E_SUCCESS, text.Add(Element(L"aaaa bbbb cccc dddd")));
    ASSERT_EQ(E_SUCCESS, text.Refresh());
    EXPECT_EQ(2, text.GetTotalLineCount());
    // Line count and height still cover the whole text, while GetDisplayLineCount counts only the
    // shown lines.
    EXPECT_EQ(50, text.GetTotalLineHeight());  // the whole text
    ASSERT_EQ(1, text.GetDisplayLineCount());
    const auto& line = text.GetLaidOutLines()[0];
    // "..." takes 30 px, which leaves 70 px for 7 characters of the first line.
    EXPECT_EQ(String(L"aaaa bb..."), LineText(line));  // 70 px kept + 30 px of "..."
    EXPECT_EQ(100, line.width);

    // Without wrapping, a long line is cut to the width.
    ASSERT_EQ(E_SUCCESS, text.SetTextWrapStyle(TEXT_WRAP_NONE));
    // Unwrapped, the single 19-character line is cut the same way.
    ASSERT_EQ(E_SUCCESS, text.Refresh());
    EXPECT_EQ(String(L"aaaa bb..."), LineText(text.GetLaidOutLines()[0]));
}

TEST_F(FixedMetricsTest, ElementOwnership) {
    EnrichedText text;
    TextElement loose;
    // Elements are refused before Construct, and after it an element that was never constructed is
    // refused.
    EXPECT_EQ(E_INVALID_STATE, text.Add(loose));  // not constructed yet
    ASSERT_EQ(E_SUCCESS, text.Construct(Dimension(100, 100)));
    EXPECT_EQ(E_INVALID_ARG, text.Add(loose));  // element not constructed

    TextElement* owned = new TextElement();
    ASSERT_EQ(E_SUCCESS, owned->Construct(String(L"abc")));
    ASSERT_EQ(E_SUCCESS, text.Add(*owned));
    // The same element cannot be added twice.
    EXPECT_EQ(E_OBJ_ALREADY_EXIST, text.Add(*owned));  // would be deleted twice
    EXPECT_EQ(1, text.GetTextElementCount());
    // RemoveAll(true) deletes the heap element. loose was never added and is left to its own
    // scope.
    ASSERT_EQ(E_SUCCESS, text.RemoveAll(true));  // deletes it (the leak checker would notice otherwise)
    EXPECT_EQ(0, text.GetTextElementCount());
    EXPECT_EQ(0, text.GetTotalLineHeight());
}

// No fixture here, so the shipped font's real metrics apply.
TEST(EnrichedTextFontTest, RealMetricsWrapAndStackLines) {
    Font font;
    ASSERT_EQ(E_SUCCESS, font.Construct(FONT_STYLE_PLAIN, 32));
    // Heap element, deleted by RemoveAll(true) at the end of the test.
    TextElement* element = new TextElement();
    ASSERT_EQ(
        E_SUCCESS,
        element->Construct(String(
            L"If you cannot find the email in your inbox, check your spam box or resend the verification email.")));
    ASSERT_EQ(E_SUCCESS, element->SetFont(font));

    EnrichedText wide;
    ASSERT_EQ(E_SUCCESS, wide.Construct(Dimension(660, 1280)));
    ASSERT_EQ(E_SUCCESS, wide.SetTextWrapStyle(TEXT_WRAP_WORD_WRAP));
    ASSERT_EQ(E_SUCCESS, wide.Add(*element));
    const int lines = wide.GetTotalLineCount();
    EXPECT_GE(lines, 2);
    // Each line is exactly the font's maximum height, with layout done without a Refresh.
    EXPECT_EQ(lines * font.GetMaxHeight(), wide.GetTotalLineHeight());
    for (const auto& line : wide.GetLaidOutLines()) EXPECT_LE(line.width, 660);

    // SetSize lays the text out again, and the narrower box yields more lines.
    ASSERT_EQ(E_SUCCESS, wide.SetSize(Dimension(300, 1280)));
    EXPECT_GT(wide.GetTotalLineCount(), lines);
    ASSERT_EQ(E_SUCCESS, wide.RemoveAll(true));
}
