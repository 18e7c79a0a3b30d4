// The snapshot shows what the controls hold, on both screen widths: a header's title
// beside its left and right buttons, a button's text in its colour, state and
// alignment, Korean text in Hangul glyphs as wide as it was measured, readable texts
// where no colour was given, centred and bold canvas texts, a disabled edit field
// greyed out, an animation's frame, a list's dividers.
#include "DriverTestHelpers.h"
#include "TestScreen.h"

#include <Sim/Device.h>
#include <Sim/TextMetrics.h>
#include <Sim/UiDriver.h>
#include <Tizen/Graphics/Bitmap.h>
#include <Tizen/Graphics/Canvas.h>
#include <Tizen/Graphics/EnrichedText.h>
#include <Tizen/Graphics/Font.h>
#include <Tizen/Graphics/TextElement.h>

#include <string>

namespace UiTest { namespace {

using namespace UiDriverTest;
using Tizen::Graphics::Canvas;
using Tizen::Graphics::Color;
using Tizen::Graphics::Dimension;
using Tizen::Graphics::EnrichedText;
using Tizen::Graphics::Font;
using Tizen::Graphics::Point;
using Tizen::Graphics::TextElement;

class SnapshotPictureTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(Sim::Device::SetFact("screen_width", std::to_string(GetParam())));
        Sim::EventLoop::Main().Reset();
        frame.reset(new Frame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        form = new TestForm();
        ASSERT_TRUE(form->Initialize());
        ASSERT_EQ(E_SUCCESS, frame->AddControl(form));
        Sim::EventLoop::Main().RunUntilIdle();
    }
    void TearDown() override {
        frame.reset();
        Sim::EventLoop::Main().Reset();
    }
    PngInfo Snapshot() {
        Sim::EventLoop::Main().RunUntilIdle();
        const std::string path = device.Path("shot.png");
        EXPECT_EQ(E_SUCCESS, Sim::UiDriver::Snapshot(path));
        return ReadPng(path);
    }
    // A label on the form's panel.
    Label* AddLabel(const Rectangle& r, const wchar_t* pText, const wchar_t* pName) {
        Label* pLabel = new Label();
        EXPECT_EQ(E_SUCCESS, pLabel->Construct(r, pText));
        pLabel->SetName(pName);
        pLabel->SetTextColor(Color(0xFFFFFFFFu));
        form->pPanel->AddControl(pLabel);
        return pLabel;
    }
    PixelBox Box(const std::string& name) { return BoxOf(*FindNode(Sim::UiInput::ScreenJson(), name)); }
    // A panel on the form's panel whose canvas the test paints, as the screens paint their texts.
    Panel* AddCanvasPanel(const Rectangle& r, const wchar_t* pName) {
        Panel* pCanvasPanel = new Panel();
        EXPECT_EQ(E_SUCCESS, pCanvasPanel->Construct(r));
        pCanvasPanel->SetName(pName);
        form->pPanel->AddControl(pCanvasPanel);
        return pCanvasPanel;
    }
    // A one-element text block of the given size, alignment and font (none: the element's default).
    struct Block {
        EnrichedText text;
        TextElement element;
        Block(const wchar_t* pText, const Dimension& size, Tizen::Graphics::TextHorizontalAlignment align,
              const Font* pFont, const Color* pColour) {
            EXPECT_EQ(E_SUCCESS, text.Construct(size));
            text.SetHorizontalAlignment(align);
            text.SetTextWrapStyle(Tizen::Graphics::TEXT_WRAP_WORD_WRAP);
            EXPECT_EQ(E_SUCCESS, element.Construct(pText));
            if (pFont != nullptr) {
                EXPECT_EQ(E_SUCCESS, element.SetFont(*pFont));
            }
            if (pColour != nullptr) {
                EXPECT_EQ(E_SUCCESS, element.SetTextColor(*pColour));
            }
            EXPECT_EQ(E_SUCCESS, text.Add(element));
        }
        ~Block() { text.RemoveAll(false); }
    };

    VarnekTest::TestDevice device;
    std::unique_ptr<Frame> frame;
    TestForm* form = nullptr;
};

// Columns of the box holding a pixel that is(colour) holds for.
template <class Is>
std::vector<int> ColumnsWith(const PngInfo& png, const PixelBox& box, Is is) {
    std::vector<int> columns;
    for (int x = box.x; x < box.x + box.w; ++x) {
        int n = 0;
        ForEachPixel(png, PixelBox{x, box.y, 1, box.h}, [&](int, int, Rgb c) { n += is(c) ? 1 : 0; });
        if (n > 0) columns.push_back(x);
    }
    return columns;
}

std::vector<int> ColumnsWith(const PngInfo& png, const PixelBox& box, Rgb colour, int tolerance) {
    return ColumnsWith(png, box, [&](Rgb c) { return Near(c, colour, tolerance); });
}

TEST_P(SnapshotPictureTest, HeaderTitleLiesBetweenItsLeftAndRightButtons) {
    Header* pHeader = form->GetHeader();
    ButtonItem cancel;
    ASSERT_EQ(E_SUCCESS, cancel.Construct(BUTTON_ITEM_STYLE_TEXT, 301));
    cancel.SetText(L"Cancel");
    ASSERT_EQ(E_SUCCESS, pHeader->SetButton(BUTTON_POSITION_LEFT, cancel));
    pHeader->SetTitleText(L"Profile");
    pHeader->SetTitleTextColor(Color(0xFFFFFF00u));  // yellow title; the buttons' texts are white
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    PixelBox header;
    const nlohmann::json screen = Sim::UiInput::ScreenJson();
    for (const nlohmann::json& child : screen["form"]["children"])
        if (child["type"] == "Header") header = BoxOf(child);
    ASSERT_GT(header.w, 0);
    // Yellowish: the title, also where something lighter lies over it.
    const std::vector<int> title = ColumnsWith(png, header, [](Rgb c) { return c.r > 180 && c.g > 180 && c.b < 120; });
    const std::vector<int> buttons = ColumnsWith(png, header, Rgb{255, 255, 255}, 30);
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(buttons.empty());
    // White button text on both sides of the title, none of it under the title.
    int leftText = -1, rightText = png.width;
    for (int x : buttons) {
        if (x < header.w / 2) leftText = std::max(leftText, x);
        if (x >= header.w / 2) rightText = std::min(rightText, x);
    }
    ASSERT_GE(leftText, 0) << "Cancel";
    ASSERT_LT(rightText, png.width) << "Save";
    EXPECT_GT(title.front(), leftText) << "the title starts over the left button";
    EXPECT_LT(title.back(), rightText) << "the title runs under the right button";
}

struct ButtonCase {
    const char* name;
    HorizontalAlignment align;
    bool enabled;
    unsigned int textColor;      // set by the screen; 0: none (the platform's default)
    unsigned int expectedColor;  // the colour of the text on the picture
};

TEST_P(SnapshotPictureTest, ButtonTextInItsStateColourAndAlignment) {
    const ButtonCase cases[] = {
        {"left red", ALIGNMENT_LEFT, true, 0xFFFF2020u, 0xFFFF2020u},
        {"right red", ALIGNMENT_RIGHT, true, 0xFFFF2020u, 0xFFFF2020u},
        {"default colour", ALIGNMENT_CENTER, true, 0, Button::DEFAULT_TEXT_COLOR},
        {"disabled", ALIGNMENT_LEFT, false, 0xFFFF2020u, 0xFF20FF20u},
    };
    const int width = form->GetClientAreaBounds().width - 20;
    int y = 10;
    for (const ButtonCase& c : cases) {
        Button* pButton = new Button();
        ASSERT_EQ(E_SUCCESS, pButton->Construct(Rectangle(10, y, width, 85), L"MMMM"));
        pButton->SetName(c.name);
        pButton->SetTextHorizontalAlignment(c.align);
        pButton->SetColor(BUTTON_STATUS_NORMAL, Color(0xFF000040u));
        pButton->SetColor(BUTTON_STATUS_DISABLED, Color(0xFF000040u));
        if (c.textColor != 0) pButton->SetTextColor(Color(c.textColor));
        pButton->SetDisabledTextColor(Color(0xFF20FF20u));
        pButton->SetEnabled(c.enabled);
        form->pPanel->AddControl(pButton);
        y += 95;
    }
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBox b = Box(c.name);
        const Rgb text{static_cast<int>(c.expectedColor >> 16 & 0xFF), static_cast<int>(c.expectedColor >> 8 & 0xFF),
                       static_cast<int>(c.expectedColor & 0xFF)};
        const std::vector<int> columns = ColumnsWith(png, b, text, 40);
        ASSERT_GT(columns.size(), 10u) << "no text in its colour";
        EXPECT_GE(ContrastRatio(text, MostCommonColour(png, b)), 4.5);
        const int middle = (columns.front() + columns.back()) / 2 - b.x;
        if (c.align == ALIGNMENT_LEFT) {
            EXPECT_LT(middle, b.w / 3);
        } else if (c.align == ALIGNMENT_RIGHT) {
            EXPECT_GT(middle, b.w * 2 / 3);
        } else {
            EXPECT_NEAR(middle, b.w / 2, b.w / 10);
        }
    }
}

// Korean text shows Hangul glyphs: its picture differs from that of characters no font
// has (drawn as missing-glyph boxes) and from that of other Hangul.
TEST_P(SnapshotPictureTest, KoreanTextIsDrawnInHangulGlyphs) {
    AddLabel(Rectangle(10, 310, 400, 80), L"\uD55C\uAD6D\uC5B4", L"korean");     // 한국어
    AddLabel(Rectangle(10, 400, 400, 80), L"\uB85C\uADF8\uC778", L"korean2");    // 로그인
    AddLabel(Rectangle(10, 490, 400, 80), L"\uE000\uE001\uE002", L"no glyphs");  // private use
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    auto ink = [&](const std::string& name) {
        const PixelBox b = Box(name);
        std::vector<bool> lit;
        ForEachPixel(png, b, [&](int, int, Rgb c) { lit.push_back(c.r > 128); });
        return lit;
    };
    const std::vector<bool> korean = ink("korean"), korean2 = ink("korean2"), boxes = ink("no glyphs");
    EXPECT_GT(std::count(korean.begin(), korean.end(), true), 200);
    EXPECT_NE(boxes, korean) << "Hangul drawn as missing-glyph boxes";
    EXPECT_NE(korean2, korean) << "different syllables look the same";
}

// Korean text is drawn as wide as Font measures it (the width screens lay it out with): in a
// label exactly that wide and one line high, the whole text shows, its last syllable
// reaching the label's right end; nothing is wrapped away or cut.
TEST_P(SnapshotPictureTest, KoreanTextIsDrawnAsWideAsItIsMeasured) {
    if (Sim::TextMetrics::HangulFontFile(false).empty()) GTEST_SKIP() << "no Hangul font on this machine";
    const String text(L"\uD55C\uAD6D\uC5B4 \uB85C\uADF8\uC778");  // 한국어 로그인
    Font font;
    ASSERT_EQ(E_SUCCESS, font.Construct(Tizen::Graphics::FONT_STYLE_PLAIN, 32));
    Dimension extent;
    ASSERT_EQ(E_SUCCESS, font.GetTextExtent(text, text.GetLength(), extent));
    Label* pLabel = AddLabel(Rectangle(10, 310, extent.width, extent.height), text.GetPointer(), L"korean");
    pLabel->SetTextConfig(32, LABEL_TEXT_STYLE_NORMAL);
    pLabel->SetMargin(0, 0);
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const PixelBox box = Box("korean");
    const Ink ink = InkOf(png, PixelBox{box.x - 20, box.y, box.w + 40, box.h});
    ASSERT_GT(ink.bounds.w, 0);
    EXPECT_GE(ink.bounds.x, box.x - 1) << "drawn left of its place";
    EXPECT_LE(ink.bounds.x + ink.bounds.w, box.x + box.w + 1) << "drawn wider than measured";
    // The last syllable's strokes end at most a few pixels before its advance does.
    EXPECT_GE(ink.bounds.x + ink.bounds.w, box.x + box.w - 6) << "the end of the text is missing";
}

// A text whose screen gave it no colour (a text element's, a canvas's plain text, a text
// box's) is drawn in a colour that reads on the dark form: at least 3:1 against it.
TEST_P(SnapshotPictureTest, TextsWithoutAColourOfTheirOwnReadOnTheForm) {
    const int width = form->GetClientAreaBounds().width - 20;
    Panel* pCanvasPanel = AddCanvasPanel(Rectangle(10, 310, width, 160), L"canvas");
    Block block(L"Element text", Dimension(width, 60), Tizen::Graphics::TEXT_ALIGNMENT_LEFT, nullptr, nullptr);
    std::unique_ptr<Canvas> pCanvas(pCanvasPanel->GetCanvasN());
    ASSERT_NE(nullptr, pCanvas);
    ASSERT_EQ(E_SUCCESS, pCanvas->DrawText(Point(0, 0), block.text));
    ASSERT_EQ(E_SUCCESS, pCanvas->DrawText(Point(0, 80), String(L"Canvas text")));
    ASSERT_EQ(E_SUCCESS, pCanvas->Show());
    TextBox* pTextBox = new TextBox();
    ASSERT_EQ(E_SUCCESS, pTextBox->Construct(Rectangle(10, 480, width, 60), TEXT_BOX_BORDER_NONE));
    pTextBox->SetName(L"textBox");
    pTextBox->SetText(L"Text box");
    form->pPanel->AddControl(pTextBox);
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const PixelBox panel = Box("canvas");
    const struct {
        const char* name;
        PixelBox box;
    } texts[] = {
        {"text element", PixelBox{panel.x, panel.y, panel.w, 60}},
        {"canvas text", PixelBox{panel.x, panel.y + 80, panel.w, 60}},
        {"text box", Box("textBox")},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        const Ink ink = InkOf(png, t.box, 8);
        EXPECT_GT(ink.pixels, 50) << "nothing drawn";
        EXPECT_GE(ink.contrast, 3.0);
    }
}

// A centred canvas text lies in the middle of its box, and a bold run is drawn with wider
// strokes than the same text regular.
TEST_P(SnapshotPictureTest, CanvasTextsAreCentredAndBoldAsLaidOut) {
    const int width = form->GetClientAreaBounds().width - 20;
    Panel* pCanvasPanel = AddCanvasPanel(Rectangle(10, 310, width, 200), L"canvas");
    Font regular, bold;
    ASSERT_EQ(E_SUCCESS, regular.Construct(Tizen::Graphics::FONT_STYLE_PLAIN, 40));
    ASSERT_EQ(E_SUCCESS, bold.Construct(Tizen::Graphics::FONT_STYLE_BOLD, 40));
    const Color white(0xFFFFFFFFu);
    Block centred(L"Welcome to it!", Dimension(width, 60), Tizen::Graphics::TEXT_ALIGNMENT_CENTER, &bold, &white);
    Block plain(L"IIII llll", Dimension(width, 60), Tizen::Graphics::TEXT_ALIGNMENT_LEFT, &regular, &white);
    Block heavy(L"IIII llll", Dimension(width, 60), Tizen::Graphics::TEXT_ALIGNMENT_LEFT, &bold, &white);
    std::unique_ptr<Canvas> pCanvas(pCanvasPanel->GetCanvasN());
    ASSERT_NE(nullptr, pCanvas);
    ASSERT_EQ(E_SUCCESS, pCanvas->DrawText(Point(0, 0), centred.text));
    ASSERT_EQ(E_SUCCESS, pCanvas->DrawText(Point(0, 70), plain.text));
    ASSERT_EQ(E_SUCCESS, pCanvas->DrawText(Point(0, 140), heavy.text));
    ASSERT_EQ(E_SUCCESS, pCanvas->Show());
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const PixelBox panel = Box("canvas");

    const Ink title = InkOf(png, PixelBox{panel.x, panel.y, panel.w, 60});
    ASSERT_GT(title.bounds.w, 0);
    EXPECT_NEAR(title.bounds.x + title.bounds.w / 2, panel.x + panel.w / 2, 4) << "not centred";

    const Ink thin = InkOf(png, PixelBox{panel.x, panel.y + 70, panel.w, 60});
    const Ink thick = InkOf(png, PixelBox{panel.x, panel.y + 140, panel.w, 60});
    const double thinStroke = MeanStrokeWidth(png, thin.bounds, thin.colour, thin.background);
    const double thickStroke = MeanStrokeWidth(png, thick.bounds, thick.colour, thick.background);
    EXPECT_GT(thinStroke, 1.0);
    EXPECT_GT(thickStroke, thinStroke * 1.3) << "bold drawn as regular: " << thickStroke << " vs " << thinStroke;
}

// A disabled edit field is drawn greyed out, as a disabled date field is, unlike an enabled
// field; its text still reads on it.
TEST_P(SnapshotPictureTest, DisabledEditFieldIsGreyedOutLikeADisabledDate) {
    ASSERT_EQ(E_SUCCESS, form->pEmail->SetText(L"ann@ex.com"));
    form->pEmail->SetEnabled(false);
    EditDate* pDate = new EditDate();
    ASSERT_EQ(E_SUCCESS, pDate->Construct(Point(10, 310), L"Birth date"));
    pDate->SetName(L"date");
    pDate->SetEnabled(false);
    form->pPanel->AddControl(pDate);
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const Rgb disabledFace = MostCommonColour(png, Box("email"));
    const Rgb enabledFace = MostCommonColour(png, Box("password"));
    const Rgb dateFace = MostCommonColour(png, Box("date"));
    EXPECT_TRUE(Near(disabledFace, dateFace, 4)) << "a disabled field unlike a disabled date";
    EXPECT_GE(ContrastRatio(disabledFace, enabledFace), 1.3) << "a disabled field looks like an enabled one";
    const Ink text = InkOf(png, Box("email"));
    EXPECT_GT(text.pixels, 100);
    EXPECT_GE(text.contrast, 4.5) << "the disabled field's text does not read";
}

// An animation shows its first frame before it plays (the busy popup's spinner).
TEST_P(SnapshotPictureTest, AnimationShowsItsFrame) {
    const std::string frameFile = std::string(VARNEK_SOURCE_DIR) + "/res/720x1280/00_list_process_01.png";
    Tizen::Graphics::Bitmap bitmap;
    ASSERT_EQ(E_SUCCESS, bitmap.Construct(Dimension(88, 88), Tizen::Graphics::BITMAP_PIXEL_FORMAT_ARGB8888));
    bitmap.SetSourceName(String(frameFile.c_str()));
    Tizen::Base::Collection::ArrayList frames;
    frames.Construct();
    frames.Add(new AnimationFrame(bitmap, 50));
    Animation* pAnimation = new Animation();
    ASSERT_EQ(E_SUCCESS, pAnimation->Construct(Rectangle(20, 310, 88, 88), frames));
    frames.RemoveAll(true);
    pAnimation->SetName(L"spinner");
    form->pPanel->AddControl(pAnimation);
    const PngInfo png = Snapshot();
    ASSERT_TRUE(png.decoded);
    const PixelBox b = Box("spinner");
    const Rgb background = MostCommonColour(png, b);
    EXPECT_GT(b.w * b.h - CountNear(png, b, background, 8), b.w * b.h / 10) << "an empty place";
}

// A list draws no divider under the last row it shows, whatever rows it made out of view: it
// looks the same after a drag to its end and back.
TEST_P(SnapshotPictureTest, AListLooksTheSameAfterADragToItsEndAndBack) {
    // Six rows of 100 px, three in view; the provider outlives the form that holds the list.
    static class Rows : public IListViewItemProvider {
    public:
        int GetItemCount() override { return 6; }
        ListItemBase* CreateItem(int index, int itemWidth) override {
            CustomItem* pItem = new CustomItem();
            pItem->Construct(Dimension(itemWidth, 100), LIST_ANNEX_STYLE_NORMAL);
            pItem->AddElement(Rectangle(10, 10, 200, 80), 500,
                              String(L"Row ") + String(std::to_wstring(index).c_str()));
            return pItem;
        }
        bool DeleteItem(int, ListItemBase*, int) override { return false; }
    } rows;
    ListView* pList = new ListView();
    ASSERT_EQ(E_SUCCESS, pList->Construct(Rectangle(0, 0, 400, 300)));
    pList->SetName(L"rows");
    ASSERT_EQ(E_SUCCESS, pList->SetItemProvider(rows));
    form->pPanel->AddControl(pList);
    const PngInfo before = Snapshot();
    ASSERT_TRUE(before.decoded);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(L"rows", 300));
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Scroll(L"rows", 0));
    const PngInfo after = Snapshot();
    ASSERT_TRUE(after.decoded);
    int changed = 0;
    ForEachPixel(before, Box("rows"), [&](int x, int y, Rgb c) {
        const Rgb d = PixelAt(after, x, y);
        changed += c.r != d.r || c.g != d.g || c.b != d.b ? 1 : 0;
    });
    EXPECT_EQ(0, changed);
}

INSTANTIATE_TEST_SUITE_P(Widths, SnapshotPictureTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return "w" + std::to_string(info.param); });

}}  // namespace UiTest
