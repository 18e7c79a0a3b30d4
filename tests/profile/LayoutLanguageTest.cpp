// Every profile screen turned and re-texted on both screen widths (480, 720): the sizes
// each screen gives its controls in landscape and back in portrait, the texts after a
// change of the display language, and the profile's painted sub-titles following the
// scroll position.
#include "ProfileFlow.h"

#include "CJXSizeRepository.h"
#include "CVKProfileCheckPassForm.h"
#include "ScreenFit.h"

#include <Sim/Notifications.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace VarnekTest { namespace {

using nlohmann::json;
using S = CJXSizeRepository;

class LayoutLanguageTest : public ProfileFlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProfileFlowTest::SetUp();
        SetScreenWidth(GetParam());
        // The program's layout numbers for this width, read from the same table.
        S::AssignSetFor(GetParam());
    }
    // Turns the device and returns the screen with its client width.
    json Turn(int to, int& clientWidth) {
        EXPECT_TRUE(Rotate(to));
        const json screen = Screen();
        EXPECT_EQ(to, screen["form"]["orientationStatus"].get<int>());
        clientWidth = screen["form"]["clientArea"][2].get<int>();
        return screen;
    }
    static int Width(const json& screen, const std::string& name) {
        return FieldOf(screen, name, "bounds")[2].get<int>();
    }
    static int Height(const json& screen, const std::string& name) {
        return FieldOf(screen, name, "bounds")[3].get<int>();
    }
    // Changes the display language and draws the screen again, as the platform does.
    void ChangeLanguage(const std::string& language) {
        ASSERT_TRUE(Language(language));
        ASSERT_TRUE(Ui({{"cmd", "redraw"}}).value("ok", false));
    }
};

TEST_P(LayoutLanguageTest, EveryScreenFollowsTheTurnAndTheLanguage) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    int w = 0;

    // Front page: the card follows the width.
    json screen = Turn(2, w);
    EXPECT_EQ(w - 2 * S::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X, Width(screen, "LabelBackGrund"));
    EXPECT_GT(w, GetParam());
    screen = Turn(1, w);
    EXPECT_EQ(GetParam(), w);
    EXPECT_EQ(w - 2 * S::JX_ACCOUNT_DETAIL_FRONT_CREATE_ITEM_X, Width(screen, "LabelBackGrund"));

    // Account detail list.
    ASSERT_TRUE(Tap("LabelEmailId"));
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    ASSERT_TRUE(WaitRequests("checklist"));
    SettledScreen();
    screen = Turn(2, w);
    EXPECT_EQ(w - 2 * S::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X, Width(screen, "MainList"));
    // No taller than the client area under its top margin.
    EXPECT_EQ(std::min(S::JX_ACCOUNT_DETAIL_MAIN_LIST_H,
                       screen["form"]["clientArea"][3].get<int>() - S::STYLE_DEFAULT_LIST_ITEM_TOP_MARGIN),
              Height(screen, "MainList"));
    Turn(1, w);

    // Password check.
    ASSERT_TRUE(TapItem("MainList", 0));
    ASSERT_TRUE(WaitScene("PROFILECHECKPASSSCENE"));
    screen = Turn(2, w);
    EXPECT_EQ(w - 2 * S::JX_SIGNIN_DEFAULT_LABEL_X, Width(screen, "PasswordEditField"));
    EXPECT_EQ(w - 2 * S::JX_SIGNIN_FINDPASS_UNDERLINE_HELP_X, Width(screen, "FindEmailPassword"));
    EXPECT_EQ(S::STYLE_DEFAULT_TEXT_LABEL_H, Height(screen, "PasswordView"));
    Turn(1, w);

    // Profile: the rows follow the width; the question buttons move with it.
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    SettledScreen();
    ASSERT_TRUE(Keypad("givenName", "hide"));
    for (int to : {2, 1}) {
        screen = Turn(to, w);
        SCOPED_TRACE(to);
        const int l = S::JX_SIGNUPFORM_LABEL_DEFAULT_LANDSCAPE_X;
        const int q = S::JX_SIGNUPFORM_QUESTION_BUTTON_Y;
        EXPECT_EQ(l + w - 2 * S::JX_PROFILE_DEFAULT_EDIT_FIELD_X, Width(screen, "givenName"));
        EXPECT_EQ(l + w - 2 * S::JX_PROFILE_DEFAULT_EDIT_FIELD_X, Width(screen, "birthdatePanel"));
        EXPECT_EQ(l + w - 2 * S::JX_SIGNIN_DEFAULT_LABEL_X, Width(screen, "SubTitle_Label_Additional"));
        EXPECT_EQ((json{w - 9 * q, q + 8}), (json{FieldOf(screen, "ButtonQuestion_Birthday", "bounds")[0],
                                                  FieldOf(screen, "ButtonQuestion_Birthday", "bounds")[1]}));
        EXPECT_EQ((json{w - 9 * q, q}), (json{FieldOf(screen, "ButtonQuestion", "bounds")[0],
                                              FieldOf(screen, "ButtonQuestion", "bounds")[1]}));
    }

    // The painted sub-titles and their screen-reader areas follow the scroll position (from the
    // top: the keypad brought the first name into view at the narrow width).
    ASSERT_TRUE(Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", 0}}).value("ok", false));
    const auto before = PaintedTexts(Screen());
    ASSERT_EQ(2u, before.size());
    const json scrolled = Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", 100}});
    ASSERT_TRUE(scrolled.value("ok", false)) << scrolled.dump();
    const auto after = PaintedTexts(Screen());
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(before[0].y - 100, after[0].y);
    EXPECT_EQ(before[1].y - 100, after[1].y);
    EXPECT_EQ(before[0].x, after[0].x);

    // Change password.
    ASSERT_TRUE(Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", 0}}).value("ok", false));
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    screen = Turn(2, w);
    for (const char* field : {"OLD_PASSWD_FIELD", "NEW_PASSWD_FIELD", "CONFIRM_PASSWD_FIELD"}) {
        EXPECT_EQ(w - 2 * S::STYLE_DEFAULT_GROUPED_TABLE_VIEW_X, Width(screen, field)) << field;
    }
    Turn(1, w);

    // The language changes while the password change is open: its screen re-texts,
    // and so does the profile it returns to.
    ChangeLanguage("kor_KR");
    screen = Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_CHANGE_PASSWORD", "kor-KR"), HeaderTitle(screen));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_OLD_PASSWORD", "kor-KR"), FieldOf(screen, "OLD_PASSWD_FIELD", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SHOW_PASSWORD", "kor-KR"), FieldOf(screen, "ShowPassword", "text"));
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    ASSERT_TRUE(Ui({{"cmd", "redraw"}}).value("ok", false));
    screen = SettledScreen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PROFILE", "kor-KR"), HeaderTitle(screen));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_FIRST_NAME", "kor-KR"), FieldOf(screen, "givenName", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_DATE_OF_BIRTH", "kor-KR"), FieldOf(screen, "birthDate", "title"));
    EXPECT_EQ((json{1984, 2, 29}), FieldOf(screen, "birthDate", "date"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_ADDITIONAL_INFORMATION", "kor-KR"),
              FieldOf(screen, "SubTitle_Label_Additional", "text"));
    // The phone field keeps its title.
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PHONE_NUMBER"), FieldOf(screen, "contactMethodValueText", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_RECEIVE_NEWSLETTER", "kor-KR") + " " + Text("IDS_JX_SCREEN_READER_CHECK", "kor-KR"),
              FieldOf(screen, "ButtonReceive", "accessibility")[0]["label"]);
    const auto painted = PaintedTexts(screen);
    ASSERT_EQ(2u, painted.size());
    EXPECT_EQ(0u, painted[1].text.find(Text("IDS_QELMAC_HEADER_USER_INFORMATION_ABB", "kor-KR").substr(0, 3)))
        << painted[1].text;
}

// The keypad of a field takes room from the screen's scroll panel and gives it back, upright
// and turned: on the password check, the profile and the password change the panel fills
// what the keypad leaves of the client area.
TEST_P(LayoutLanguageTest, TheKeypadTakesRoomFromTheScrollPanelAndGivesItBack) {
    const auto panelHeight = [](const json& screen) {
        for (const json& child : screen["form"]["children"])
            if (child.value("type", std::string()) == "ScrollPanel") return child["bounds"][3].get<int>();
        return -1;
    };
    const auto check = [&](const std::string& field) {
        for (int to : {2, 1}) {
            SCOPED_TRACE(field + ", turned to " + std::to_string(to));
            int w = 0;
            json screen = Turn(to, w);
            if (screen["form"].value("keypadOpen", false)) {
                ASSERT_TRUE(Keypad(screen["form"]["keypadOwner"].get<std::string>(), "hide"));
                screen = Screen();
            }
            const int client = screen["form"]["clientArea"][3].get<int>();
            ASSERT_TRUE(Keypad(field, "show"));
            screen = Screen();
            ASSERT_TRUE(screen["form"].value("keypadOpen", false));
            EXPECT_LT(screen["form"]["clientArea"][3].get<int>(), client);
            EXPECT_EQ(screen["form"]["clientArea"][3].get<int>(), panelHeight(screen));
            ASSERT_TRUE(Keypad(field, "hide"));
            screen = Screen();
            EXPECT_EQ(client, screen["form"]["clientArea"][3].get<int>());
            EXPECT_EQ(client, panelHeight(screen));
        }
    };
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    check("PasswordEditField");
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    SettledScreen();
    check("givenName");
    ASSERT_TRUE(Ui({{"cmd", "scroll"}, {"name", "ProfileScrollPanel"}, {"position", 0}}).value("ok", false));
    ASSERT_TRUE(Tap("ChangePasswordButton"));
    ASSERT_TRUE(WaitScene("CHANGEPASSWORDSCENE"));
    check("OLD_PASSWD_FIELD");
}

TEST_P(LayoutLanguageTest, ThePasswordCheckKeepsOnePasswordFieldThroughALanguageChange) {
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", "Typed-1"));
    ASSERT_TRUE(Tap("ShowPassword"));
    ChangeLanguage("kor_KR");
    json screen = Screen();
    EXPECT_EQ(1u, FindAll(screen, "PasswordEditField").size());
    EXPECT_EQ("Typed-1", FieldOf(screen, "PasswordEditField", "text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PASSWORD", "kor-KR"), FieldOf(screen, "PasswordEditField", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SHOW_PASSWORD", "kor-KR"), FieldOf(screen, "ShowPassword", "text"));
    EXPECT_EQ(1u, FindAll(screen, "PasswordCheckButton").size());
    EXPECT_EQ(1u, FindAll(screen, "FindEmailPassword").size());
    // And back again.
    ChangeLanguage("eng_GB");
    screen = Screen();
    EXPECT_EQ(1u, FindAll(screen, "PasswordEditField").size());
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PASSWORD"), FieldOf(screen, "PasswordEditField", "title"));
    // The field still works: OK sends what was typed.
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitRequests("confirm-password"));
    EXPECT_NE(std::string::npos, servers.Requests("confirm-password")[0].body.find("Typed-1"));
}

// The account card of the front page: as far from the right edge as from the left, its two
// texts inside it with a margin of their own and whole (the e-mail address with its descenders
// above the card's bottom border), upright, turned and upright again.
TEST_P(LayoutLanguageTest, TheFrontCardHoldsItsTextsWithEqualMargins) {
    SignIn(DefaultUser());
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE"));
    json screen = Screen();
    for (int to : {0, 2, 1}) {
        int w = GetParam();
        if (to != 0) screen = Turn(to, w);
        SCOPED_TRACE(to);
        EXPECT_EQ(std::vector<std::string>(), LayoutFaults(screen));
        const std::vector<int> card = FieldOf(screen, "LabelBackGrund", "screenBounds").get<std::vector<int>>();
        EXPECT_EQ(card[0], w - (card[0] + card[2])) << "side margins";
        for (const char* name : {"LabelTitle", "LabelEmailId"}) {
            const std::vector<int> text = FieldOf(screen, name, "screenBounds").get<std::vector<int>>();
            EXPECT_GT(text[0], card[0]) << name << ": no inner margin";
            EXPECT_EQ(text[0] - card[0], card[0] + card[2] - (text[0] + text[2])) << name;
            EXPECT_LE(text[1] + text[3], card[1] + card[3]) << name;
        }
        EXPECT_EQ(kLoginId, FieldOf(screen, "LabelEmailId", "text"));
    }
}

// The profile editor fits the screen, reached as a user reaches it: its scroll panel fills the
// client area, every row lies on the screen with its border, and both painted sub-titles are
// drawn whole, upright, turned and upright again.
TEST_P(LayoutLanguageTest, TheProfileFitsTheScreenUprightAndTurned) {
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    json screen = SettledScreen();
    if (screen["form"].value("keypadOpen", false)) {
        ASSERT_TRUE(Keypad(screen["form"]["keypadOwner"].get<std::string>(), "hide"));
        screen = Screen();
    }
    const std::string required = " (" + Text("IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB") + ")";
    const std::vector<std::string> subTitles = {Text("IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB") + required,
                                                Text("IDS_QELMAC_HEADER_USER_INFORMATION_ABB") + required};
    for (int to : {0, 2, 1}) {
        int w = GetParam();
        if (to != 0) screen = Turn(to, w);
        SCOPED_TRACE(to);
        EXPECT_EQ(screen["form"]["clientArea"][2], FieldOf(screen, "ProfileScrollPanel", "bounds")[2]);
        EXPECT_EQ(screen["form"]["clientArea"][3], FieldOf(screen, "ProfileScrollPanel", "bounds")[3]);
        EXPECT_EQ(std::vector<std::string>(), LayoutFaults(screen));
        // Each row (field, panel, button) as far from the right edge as from the left.
        for (const json& row : (*Find(screen, "ProfileScrollPanel"))["children"]) {
            const std::vector<int> r = row["screenBounds"].get<std::vector<int>>();
            if (row.value("type", std::string()) != "Label") {
                EXPECT_EQ(r[0], w - (r[0] + r[2])) << row.value("name", std::string());
            }
        }
        std::vector<std::string> painted;
        for (const Painted& p : PaintedTexts(screen)) {
            std::string text = p.text;
            for (char& c : text)
                if (c == '\n') c = ' ';
            // The note's blanks do not break ("\u00A0").
            for (std::size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
                text.replace(at, 2, " ");
            while (text.find("  ") != std::string::npos) text.erase(text.find("  "), 1);
            painted.push_back(text);
        }
        EXPECT_EQ(subTitles, painted);
    }
}

// Each painted sub-title keeps its bracketed note "(Required fields)" on one line (on a narrow
// screen whole under the title), in English and in Korean, upright and turned.
TEST_P(LayoutLanguageTest, TheSubTitlesKeepTheirNoteOnOneLine) {
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    SettledScreen();
    ASSERT_TRUE(Keypad("givenName", "hide"));
    for (const char* language : {"eng_GB", "kor_KR"}) {
        ChangeLanguage(language);
        for (int to : {2, 1}) {
            int w = 0;
            const json screen = Turn(to, w);
            SCOPED_TRACE(std::string(language) + ", turned to " + std::to_string(to));
            int notes = 0;
            for (const json& op : screen["form"]["canvas"]) {
                if (op.value("op", std::string()) != "text") continue;
                std::set<int> noteLines;
                for (const json& run : op["runs"])
                    if (run["color"] == "#FF5D83FF" && run["rect"][2].get<int>() > 0)
                        noteLines.insert(run["rect"][1].get<int>());
                EXPECT_EQ(1u, noteLines.size()) << "the note breaks: " << op.dump();
                ++notes;
            }
            EXPECT_EQ(2, notes);
        }
    }
}

// A popup of the birth date shows its message whole, in Korean too, where the message takes
// two lines: the popup grows to them.
TEST_P(LayoutLanguageTest, TheBirthDatePopupShowsItsMessageWhole) {
    SignIn(DefaultUser());
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE"));
    SettledScreen();
    const struct {
        const char* language;
        const char* texts;
        int year;  // a birth date in the future
    } cases[] = {{"kor_KR", "kor-KR", 2030}, {"eng_GB", "eng-GB", 2031}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ChangeLanguage(c.language);
        const std::string message = Text("IDS_QELMAC_BODY_INVALID_DATE_OF_BIRTH", c.texts);
        ASSERT_TRUE(Ui({{"cmd", "date"}, {"name", "birthDate"}, {"year", c.year}, {"month", 1}, {"day", 1}})
                        .value("ok", false));
        ASSERT_TRUE(WaitScreen([&](const json& s) { return PopupText(s) == message; })) << PopupText(LastScreen());
        const json screen = LastScreen();
        EXPECT_EQ(std::vector<std::string>(), CutTexts(screen));
        ASSERT_TRUE(Tap("Normal_Button"));
        ASSERT_TRUE(WaitScreen([](const json& s) { return s["popups"].empty(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, LayoutLanguageTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return "W" + std::to_string(info.param); });

// The account's front page and detail list and the two forms notification launches show first:
// each re-texts when the user switches the display language to Korean in the settings and
// back to English (the program in the background meanwhile), on both widths.
class ScreenLanguageTest : public ProfileFlowTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    struct Case {
        const char* name;
        // Brings the screen up, with what it shows before the language changes.
        std::function<void(ScreenLanguageTest&)> open;
        // The screen's texts in a language ("kor-KR", "eng-GB").
        std::function<void(const json& screen, const std::string& language)> expect;
    };
    static const std::vector<Case>& Cases();

protected:
    void SetUp() override {
        ProfileFlowTest::SetUp();
        SetScreenWidth(std::get<0>(GetParam()));
    }
    // The user leaves the program, changes the language in the settings and comes back.
    void SwitchLanguage(const std::string& language) {
        ASSERT_TRUE(Ui({{"cmd", "ui-state"}, {"state", 4}}).value("ok", false));
        ASSERT_TRUE(Language(language));
        ASSERT_TRUE(Ui({{"cmd", "ui-state"}, {"state", 1}}).value("ok", false));
    }
    static std::vector<std::string> ListTexts(const json& screen, const std::string& list) {
        std::vector<std::string> texts;
        const json* node = Find(screen, list);
        if (node == nullptr) return texts;
        for (const json& item : node->value("items", json::array())) {
            for (const json& element : item.value("elements", json::array())) {
                if (element.contains("text")) texts.push_back(element["text"].get<std::string>());
            }
        }
        return texts;
    }
    static std::vector<std::string> FooterTexts(const json& screen) {
        std::vector<std::string> texts;
        for (const json& child : screen["form"].value("children", json::array())) {
            if (child.value("type", std::string()) != "Footer") continue;
            for (const json& item : child["items"]) texts.push_back(item.value("text", std::string()));
        }
        return texts;
    }
};

const std::vector<ScreenLanguageTest::Case>& ScreenLanguageTest::Cases() {
    static const std::vector<Case> cases = {
        {"AccountDetailFront",
         [](ScreenLanguageTest& t) {
             t.SignIn(t.DefaultUser());
             t.LaunchAccountDetailFront();
             ASSERT_TRUE(t.WaitScene("ACCOUNTDETAILFRONTSCENE"));
         },
         [](const json& screen, const std::string& language) {
             EXPECT_EQ("ACCOUNTDETAILFRONTSCENE", screen["scene"]);
             // The product name is its only text (the same in both languages); the language
             // change builds the page again: one card, with the signed-in address.
             EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK", language), HeaderTitle(screen));
             EXPECT_EQ(1u, FindAll(screen, "LabelBackGrund").size());
             EXPECT_EQ(1u, FindAll(screen, "LabelTitle").size());
             ASSERT_EQ(1u, FindAll(screen, "LabelEmailId").size());
             EXPECT_EQ(kLoginId, FieldOf(screen, "LabelEmailId", "text"));
         }},
        {"AccountDetail",
         [](ScreenLanguageTest& t) {
             t.SignIn(t.DefaultUser());
             t.OpenAccountDetailList();
         },
         [](const json& screen, const std::string& language) {
             EXPECT_EQ("ACCOUNTDETAILSCENE", screen["scene"]);
             EXPECT_EQ(Text("IDS_QELMAC_BODY_VARNEK", language), HeaderTitle(screen));
             EXPECT_EQ((std::vector<std::string>{Text("IDS_QELMAC_BODY_PROFILE", language),
                                                 Text("IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2", language),
                                                 Text("IDS_QELMAC_BODY_HELP", language)}),
                       ListTexts(screen, "MainList"));
         }},
        {"TempProfile",
         [](ScreenLanguageTest& t) {
             // The profile to complete does not arrive: the placeholder stays, with the error.
             Servers::UserRecord user = t.DefaultUser();
             user.missingFields = {"givenName"};
             t.SignIn(user);
             t.Fail("user-info", 500, "PRF_9999", "profile server down");
             t.OpenTheNotificationOfATokenRequest();
             // The popup of the failure, in the language the screen starts in (its text is checked
             // in each language below).
             const std::string failed = Text("IDS_QELMAC_POP_PROCESSING_FAILED");
             ASSERT_TRUE(t.WaitScreen([&](const json& s) { return PopupText(s) == failed; })) << t.LastScreen().dump(1);
         },
         [](const json& screen, const std::string& language) {
             EXPECT_EQ("TEMPPROFILESCENE", screen["scene"]);
             EXPECT_EQ(Text("IDS_QELMAC_PROFILE_MODIFY_TITLE", language), HeaderTitle(screen));
             EXPECT_EQ((std::vector<std::string>{Text("IDS_QELMAC_BUTTON_SAVE", language)}), FooterTexts(screen));
             ASSERT_EQ(1u, screen["popups"].size());
             EXPECT_EQ(Text("IDS_QELMAC_POP_PROCESSING_FAILED", language), PopupText(screen));
         }},
        {"TempDeactivatedPopup",
         [](ScreenLanguageTest& t) {
             Servers::UserRecord user = t.DefaultUser();
             user.deactivated = true;
             t.SignIn(user);
             t.Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8,
                    {{"client_id", "c7client1"}, {"client_secret", "0123456789ABCDEF0123456789ABCDEF"}});
             const std::string deactivated = Text(
                 "IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_"
                 "ACCOUNT");
             ASSERT_TRUE(t.WaitScreen([&](const json& s) { return PopupText(s) == deactivated; }, 30000))
                 << t.LastScreen().dump(1);
         },
         [](const json& screen, const std::string& language) {
             EXPECT_EQ("TEMPDEACTIVATEDPOPUPSCENE", screen["scene"]);
             ASSERT_EQ(1u, screen["popups"].size());
             EXPECT_EQ(Text("IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_"
                            "NEW_ACCOUNT",
                            language),
                       PopupText(screen));
         }},
    };
    return cases;
}

TEST_P(ScreenLanguageTest, ReTextsOnALanguageChange) {
    const Case& c = Cases()[std::get<1>(GetParam())];
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("before");
        c.expect(SettledScreen(), "eng-GB");
    }
    SwitchLanguage("kor_KR");
    {
        SCOPED_TRACE("Korean");
        c.expect(SettledScreen(), "kor-KR");
    }
    SwitchLanguage("eng_GB");
    {
        SCOPED_TRACE("English again");
        c.expect(SettledScreen(), "eng-GB");
    }
}

INSTANTIATE_TEST_SUITE_P(WidthsAndScreens, ScreenLanguageTest,
                         ::testing::Combine(::testing::Values(480, 720), ::testing::Values(0, 1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(ScreenLanguageTest::Cases()[std::get<1>(info.param)].name) + "W" +
                                    std::to_string(std::get<0>(info.param));
                         });

}}  // namespace VarnekTest
