// The layout constants for both screen widths (and for a width without its own
// set), and the resource lookups by number.
#include "ScreenFixture.h"

#include "CJXSizeRepository.h"
#include "CVKResourceManager.h"

#include <Sim/Device.h>
#include <Sim/Faults.h>
#include <Tizen/Graphics/Bitmap.h>

#include <filesystem>
#include <memory>

namespace UiCommonTest { namespace {

using R = CJXSizeRepository;

struct Given {
    const char* name;
    // Holds the address of the static member rather than its value, so reading it after each
    // Initialize sees whichever set was assigned last, not a value copied when the table was
    // built.
    const int* pMember;
    int v480;
    int v720;
};

// The values every screen relies on, for both widths.
const Given kGiven[] = {
    {"DEFAULT_FORM_W", &R::DEFAULT_FORM_W, 480, 720},
    {"DEFAULT_FORM_H", &R::DEFAULT_FORM_H, 800, 1280},
    {"DEFAULT_PANEL_W", &R::DEFAULT_PANEL_W, 480, 720},
    {"DEFAULT_PANEL_H", &R::DEFAULT_PANEL_H, 614, 1011},
    {"DEFAULT_PANEL_H_FOR_NOHEADER", &R::DEFAULT_PANEL_H_FOR_NOHEADER, 670, 670},
    {"DEFAULT_INFORMATION_POPUP_W", &R::DEFAULT_INFORMATION_POPUP_W, 440, 652},
    {"DEFAULT_INFORMATION_POPUP_H", &R::DEFAULT_INFORMATION_POPUP_H, 180, 180},
    {"DEFAULT_YESNO_POPUP_W", &R::DEFAULT_YESNO_POPUP_W, 440, 652},
    {"DEFAULT_YESNO_POPUP_H", &R::DEFAULT_YESNO_POPUP_H, 300, 300},
    {"DEFAULT_WAITINGPOPUP_W", &R::DEFAULT_WAITINGPOPUP_W, 448, 652},
    {"DEFAULT_WAITINGPOPUP_H", &R::DEFAULT_WAITINGPOPUP_H, 248, 248},
    {"INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN", &R::INFORMATIONPOPUP_DEFAULT_LANDSCAPE_MARGIN, 40, 180},
    {"INFORMATIONPOPUP_DETAIPOPUP_H", &R::INFORMATIONPOPUP_DETAIPOPUP_H, 600, 600},
    {"INFORMATIONPOPUP_WEBVIEW_H", &R::INFORMATIONPOPUP_WEBVIEW_H, 500, 500},
    {"INFORMATIONPOPUP_DEFAULT_MARGIN_X", &R::INFORMATIONPOPUP_DEFAULT_MARGIN_X, 10, 32},
    {"INFORMATIONPOPUP_DEFAULT_MARGIN_Y", &R::INFORMATIONPOPUP_DEFAULT_MARGIN_Y, 30, 20},
    {"INFORMATIONPOPUP_DEFAULT_BUTTON_H", &R::INFORMATIONPOPUP_DEFAULT_BUTTON_H, 74, 74},
    {"INFORMATIONPOPUP_POPUP_BUTTON_H", &R::INFORMATIONPOPUP_POPUP_BUTTON_H, 96, 96},
    {"INFORMATIONPOPUP_BUTTON_MARGIN_Y", &R::INFORMATIONPOPUP_BUTTON_MARGIN_Y, 11, 11},
    {"INFORMATIONPOPUP_DEFAULT_BUTTON_MARGIN_X", &R::INFORMATIONPOPUP_DEFAULT_BUTTON_MARGIN_X, 10, 10},
    {"WAIT_ANIMATION_FRAME_W", &R::WAIT_ANIMATION_FRAME_W, 88, 64},
    {"WAITINGPOPUP_WAIT_ANIMATION_FRAME_START_Y", &R::WAITINGPOPUP_WAIT_ANIMATION_FRAME_START_Y, 90, 92},
    {"WAITING_STRING_LABEL_START_X", &R::WAITING_STRING_LABEL_START_X, 2, 16},
    {"WAITING_STRING_LABEL_START_Y", &R::WAITING_STRING_LABEL_START_Y, 168, 168},
    {"WAITING_STRING_LABEL_H", &R::WAITING_STRING_LABEL_H, 40, 40},
    {"STYLE_NONE_TITLE_LABEL_W", &R::STYLE_NONE_TITLE_LABEL_W, 678, 678},
    {"STYLE_ICON_TITLE_LABEL_X", &R::STYLE_ICON_TITLE_LABEL_X, 60, 60},
    {"STYLE_HEADER_PANEL_W", &R::STYLE_HEADER_PANEL_W, 720, 720},
    {"STYLE_HEADER_PANEL_H", &R::STYLE_HEADER_PANEL_H, 111, 111},
    {"STYLE_HEADER_BACK_BUTTON_X", &R::STYLE_HEADER_BACK_BUTTON_X, 634, 634},
    {"STYLE_FOOTER_PANEL_Y", &R::STYLE_FOOTER_PANEL_Y, 1132, 1132},
    {"STYLE_DEFAULT_GROUPED_TABLE_VIEW_Y", &R::STYLE_DEFAULT_GROUPED_TABLE_VIEW_Y, 0, 0},
    {"STYLE_DEFAULT_GROUPED_TABLE_VIEW_H", &R::STYLE_DEFAULT_GROUPED_TABLE_VIEW_H, 1021, 865},
    {"STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_Y", &R::STYLE_DEFAULT_GROUPED_TABLE_GROUP_TITLE_LABEL_Y, 22, 32},
    {"STYLE_DEFAULT_LIST_ITEM_W", &R::STYLE_DEFAULT_LIST_ITEM_W, 688, 683},
    {"STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN", &R::STYLE_DEFAULT_LIST_ITEM_RIGHT_MARGIN, 16, 26},
    {"STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H", &R::STYLE_DEFAULT_2LINE_LIST_ITEM_SMALL_H, 130, 130},
    {"STYLE_DEFAULT_TEXT_LABEL_H", &R::STYLE_DEFAULT_TEXT_LABEL_H, 102, 102},
    {"JX_WEB_FORM_PROGRESSBAR_X", &R::JX_WEB_FORM_PROGRESSBAR_X, 0, 0},  // -45 ran off the 720 screen
    {"JX_WEB_FORM_PROGRESSBAR_Y", &R::JX_WEB_FORM_PROGRESSBAR_Y, 0, -17},
    {"JX_WEB_FORM_PROGRESSBAR_W", &R::JX_WEB_FORM_PROGRESSBAR_W, 480, 720},  // the screen's width
    {"JX_TNC_TERMS_LABEL_MAX_H", &R::JX_TNC_TERMS_LABEL_MAX_H, 3000, 3000},
    {"JX_WELLCOME_1LABEL_W", &R::JX_WELLCOME_1LABEL_W, 420, 644},  // 650 ran off the 480 screen
    {"JX_WELLCOME_3LABEL_Y", &R::JX_WELLCOME_3LABEL_Y, 350, 278},
    {"JX_ABOUT_VERSION_LABEL_Y", &R::JX_ABOUT_VERSION_LABEL_Y, 190, 110},
    {"JX_ABOUT_LAST_UPDATED_LABEL_H", &R::JX_ABOUT_LAST_UPDATED_LABEL_H, 50, 40},
    {"JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_W", &R::JX_COUNTRY_REGION_CREATE_ITEM_LIST_VIEW_W, 460, 460},
    {"JX_SIGNUPFORM_DEFAULT_MARGIN_26", &R::JX_SIGNUPFORM_DEFAULT_MARGIN_26, 26, 26},
    {"JX_EMAIL_MARGIN_112", &R::JX_EMAIL_MARGIN_112, 112, 112},
    {"FONT_TITLE_TEXT", &R::FONT_TITLE_TEXT, 56, 56},
    {"FONT_LIST_MAIN_TEXT", &R::FONT_LIST_MAIN_TEXT, 44, 44},
    {"FONT_LIST_SUB_TEXT", &R::FONT_LIST_SUB_TEXT, 32, 32},
    {"FONT_ACCOUNT_TEXT", &R::FONT_ACCOUNT_TEXT, 38, 38},
};

// Derives from the device fixture rather than ScreenFixture: these tests read only static members
// and device facts and open no scene.
class LayoutConstantsTest : public VarnekTest::DeviceTest {};

TEST_F(LayoutConstantsTest, BothWidthsGiveTheirSet) {
    // Each width is set as the device fact before Initialize runs again, so the 720 pass also
    // checks that the second assignment overwrites each member listed in kGiven.
    for (int width : {480, 720}) {
        Sim::Device::SetFact("screen_width", std::to_string(width));
        ASSERT_EQ(E_SUCCESS, CJXSizeRepository::Initialize());
        for (const Given& g : kGiven) {
            // The expected value is picked by width. For DEFAULT_PANEL_H the 480 pass expects 614
            // and the 720 pass 1011, while rows such as DEFAULT_INFORMATION_POPUP_H expect 180 for
            // both.
            EXPECT_EQ(width == 480 ? g.v480 : g.v720, *g.pMember) << g.name << " at " << width;
        }
        // Members the narrow set once lacked have real values now.
        EXPECT_GT(CJXSizeRepository::POPUP_TITLE_H, 0) << width;
        EXPECT_GT(CJXSizeRepository::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_W, 0) << width;
        EXPECT_GT(CJXSizeRepository::JX_SIGNINUPWIZARD_NEW_ACCOUNT_FROM_JX_BUTTON_H, 0) << width;
    }
}

TEST_F(LayoutConstantsTest, AWidthWithoutItsOwnSetTakesTheNearest) {
    struct Case {
        int screenWidth;
        int set;
    };
    // The cases put the boundary between 600 and 601: widths of 320, 540 and 600 map to the 480
    // set, and 601 and 1080 map to the 720 set.
    for (const Case& c : {Case{320, 480}, Case{540, 480}, Case{600, 480}, Case{601, 720}, Case{1080, 720}}) {
        EXPECT_EQ(c.set, CJXSizeRepository::GetSupportedWidthFor(c.screenWidth)) << c.screenWidth;
        // AssignSetFor takes the width directly, so no device fact is read here. For 540 the
        // members then follow the 480 set, with DEFAULT_FORM_W 480 and DEFAULT_INFORMATION_POPUP_W
        // 440.
        CJXSizeRepository::AssignSetFor(c.screenWidth);
        EXPECT_EQ(c.set, CJXSizeRepository::DEFAULT_FORM_W) << c.screenWidth;
        EXPECT_EQ(c.set == 480 ? 440 : 652, CJXSizeRepository::DEFAULT_INFORMATION_POPUP_W) << c.screenWidth;
        EXPECT_GT(CJXSizeRepository::POPUP_TITLE_H, 0);
    }
}

TEST_F(LayoutConstantsTest, AFailedWidthReadAssignsNothing) {
    // The 720 set is assigned first so an unchanged state can be told apart after the failed read:
    // DEFAULT_FORM_W must still be 720 and JX_WEB_FORM_PROGRESSBAR_Y still -17, its 720 value
    // rather than 0.
    CJXSizeRepository::AssignSetFor(720);
    Sim::Device::SetFact("screen_width", "480");
    Sim::InjectFailure("SystemInfo::GetValue:ScreenWidth", E_SYSTEM);
    EXPECT_EQ(E_SYSTEM, CJXSizeRepository::Initialize());
    EXPECT_EQ(720, CJXSizeRepository::DEFAULT_FORM_W);
    EXPECT_EQ(-17, CJXSizeRepository::JX_WEB_FORM_PROGRESSBAR_Y);
    // Initialize succeeds here while the injection is still registered, and only then does the 480
    // fact take effect.
    EXPECT_EQ(E_SUCCESS, CJXSizeRepository::Initialize());
    EXPECT_EQ(480, CJXSizeRepository::DEFAULT_FORM_W);
    // Clears the injection so later tests read the screen width normally.
    Sim::ClearInjectedFailures();
}

class ResourceManagerTest : public VarnekTest::DeviceTest {
protected:
    // Runs as the UI app and copies the source tree's res directory recursively into the device's
    // resource path. Overwriting means files left by earlier tests are replaced, so each test
    // starts from the same resources.
    void SetUp() override {
        Sim::Device::SetCurrentAppId(Sim::kUiAppId);
        std::filesystem::copy(
            std::string(VARNEK_SOURCE_DIR) + "/res", Sim::Device::ResPath(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Clears the app id so later tests do not run as the UI app.
    void TearDown() override { Sim::Device::SetCurrentAppId(""); }
};

TEST_F(ResourceManagerTest, TheBusyAnimationFramesByNumber) {
    struct Case {
        int index;
        const char* name;  // null: no bitmap
    };
    // Index n names frame n+1, so index 9 gives _10 and index 29 gives _30. Indices of 30 and
    // above, and negative ones, give no bitmap.
    for (const Case& c :
         {Case{0, "00_list_process_01.png"}, Case{9, "00_list_process_10.png"}, Case{29, "00_list_process_30.png"},
          Case{30, nullptr}, Case{49, nullptr}, Case{50, nullptr}, Case{-1, nullptr}}) {
        // The second argument alternates with the index's parity so both of its values are
        // exercised. The unique_ptr deletes any bitmap returned, and it also accepts a null
        // result.
        std::unique_ptr<Tizen::Graphics::Bitmap> pBitmap(CVKResourceManager::GetBitmapN(c.index, c.index % 2 == 0));
        if (c.name == nullptr) {
            EXPECT_EQ(nullptr, pBitmap) << c.index;
            continue;
        }
        ASSERT_NE(nullptr, pBitmap) << c.index;
        EXPECT_EQ(c.name, Utf8(pBitmap->GetSourceName())) << c.index;
        EXPECT_GT(pBitmap->GetWidth(), 0);
    }
    // The table's entries are names: as rectangles, points or sizes they are empty.
    EXPECT_EQ(0, CVKResourceManager::GetBounds(0).width);
    EXPECT_EQ(0, CVKResourceManager::GetSize(29).height);
    // GetEntry returns the stored name for an index in range, with 4 giving the fifth frame. For
    // an index past the end, such as 40, the entry is empty.
    EXPECT_EQ("00_list_process_05.png", Utf8(CVKResourceManager::GetEntry(4).ToString()));
    EXPECT_TRUE(CVKResourceManager::GetEntry(40).IsEmpty());
}

TEST_F(ResourceManagerTest, StringsByIdInTheDisplayLanguage) {
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_OK"), Utf8(CVKResourceManager::GetString(L"IDS_QELMAC_BUTTON_OK")));
    // An unknown id yields an empty string rather than the id itself.
    EXPECT_EQ("", Utf8(CVKResourceManager::GetString(L"IDS_NO_SUCH_TEXT")));
    // The new language fact applies to the next GetString with no reinitialisation, so the same id
    // now yields the kor_KR text.
    Sim::Device::SetFact("language", "kor_KR");
    EXPECT_EQ(Text("IDS_QELMAC_BUTTON_OK", "kor_KR"), Utf8(CVKResourceManager::GetString(L"IDS_QELMAC_BUTTON_OK")));
}

}}  // namespace UiCommonTest
