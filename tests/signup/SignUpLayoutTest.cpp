// The sign-up screen as the server's field list builds it, and as it follows
// the device: language, orientation, keypad and scrolling; on both widths.
#include "SignUpScreenTest.h"

#include "CJXSizeRepository.h"
#include "CVKAppRepository.h"
#include "CVKSignUpForm.h"
#include "DriverTestHelpers.h"
#include "ScreenFit.h"

#include <Sim/Device.h>
#include <Sim/UiDriver.h>
#include <Sim/UiInput.h>
#include <Tizen/Ui/AccessibilityContainer.h>
#include <Tizen/Ui/AccessibilityElement.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>

#include <set>

namespace SignUpTest { namespace {

using nlohmann::json;
using Tizen::Base::String;

// Finds the footer among the form's children and reads the enabled flag of its second item; false
// when the form has no footer.
bool SignUpItemEnabled(const json& screen) {
    for (const json& child : screen["form"]["children"]) {
        if (child.value("type", std::string()) == "Footer") return child["items"][1]["enabled"].get<bool>();
    }
    return false;
}

std::string CheckMark(const json& screen, const std::string& button) {
    const json* node = SignUpScreenTest::Node(screen, button);
    if (node == nullptr || !node->contains("bitmaps")) return "<none>";
    return (*node)["bitmaps"]["normal"].value("source", std::string("<no source>"));
}

// Bounds come back as x, y, width, height, so index 1 is the top and index 2 the width; an absent
// node gives an empty vector.
std::vector<int> Bounds(const json& screen, const std::string& name) {
    const json* node = SignUpScreenTest::Node(screen, name);
    return node != nullptr ? (*node)["bounds"].get<std::vector<int>>() : std::vector<int>();
}

// Parameterised by screen width (see the instantiation at the end).
class SignUpLayoutTest : public SignUpScreenTest {};

// Several server lists: the rows in table order with their group styles
// (1 single, 2 top, 3 middle, 4 bottom), the confirmation and show-password box
// after the password, the birth-date help and the additional-information
// title after the birth date, the news-letter box last.
TEST_P(SignUpLayoutTest, FieldListsBuildTheScreen) {
    // These rows are the screen's, not the table's: titles, the confirmation and show-password
    // panel, the birth-date panel and the news-letter row appear as well. The last case hides
    // givenName and familyName with "Y" and "2", so the birth-date panel and the
    // additional-information title drop out while the second subtitle stays.
    const struct {
        const char* name;
        FieldList fields;
        const char* rows;
    } cases[] = {
        {"the servers' default list",
         {},
         "LabelVarnekSubtitle1 loginID:2 password:3 confirmPassword:4 ViewPassword LabelVarnekSubtitle2 "
         "givenName:2 familyName:3 birthdatePanel:4 LabelAdditionalSubTitle receiveSMSPhoneNumberText:1 "
         "emailReceiveYNFlag"},
        {"every field", AllFields(),
         "LabelVarnekSubtitle1 loginID:2 password:3 confirmPassword:4 ViewPassword LabelVarnekSubtitle2 "
         "givenName:2 familyName:3 birthdatePanel:4 streetText:2 postalCodeText:3 receiveSMSPhoneNumberText:3 "
         "localityText:3 extendedText:3 regionText:4 emailReceiveYNFlag"},
        {"e-mail only", {{"loginID", "1"}}, "LabelVarnekSubtitle1 loginID:1"},
        {"optional rows without a birth date",
         {{"loginID", "1"}, {"password", "1"}, {"regionText", "0"}, {"givenName", "Y"}, {"familyName", "2"}},
         "LabelVarnekSubtitle1 loginID:2 password:3 confirmPassword:4 ViewPassword LabelVarnekSubtitle2 "
         "regionText:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, since every case opens the screen from the start.
        TearDown();
        SetUp();
        // An empty list stands for the case named after the servers' default list and opens the
        // screen through the overload without a list.
        if (c.fields.empty()) {
            OpenSignUp();
        } else {
            OpenSignUp(c.fields);
        }
        const json screen = Screen();
        EXPECT_EQ("SIGNUPMANDATORYSCENE", screen["scene"]);
        EXPECT_EQ(c.rows, Rows(screen));
        // The sign-up footer item starts disabled whatever the list.
        EXPECT_FALSE(SignUpItemEnabled(screen));
        EXPECT_EQ("Varnek", Node(screen, "JXSignUpForm")->at("children")[0].value("title", std::string()));
    }
}

TEST_P(SignUpLayoutTest, ControlsStartAsTheScreenSays) {
    OpenSignUp(AllFields());
    const json screen = Screen();
    using S = CJXSizeRepository;
    const int x = S::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    // loginID starts at the label x and takes the label margin width and the edit-field height;
    // its own top is read back, so only the other three values are checked.
    EXPECT_EQ(std::vector<int>(
                  {x, Bounds(screen, "loginID")[1], S::JX_SIGNUPFORM_LABEL_MARGIN_W, S::JX_SIGNUPFORM_EDITFIELD_H}),
              Bounds(screen, "loginID"));
    // givenName is narrower than the form by the label x plus the margin of 26.
    EXPECT_EQ(S::JX_SIGNUPFORM_LABEL_DEFAULT_W - x - S::JX_SIGNUPFORM_DEFAULT_MARGIN_26,
              Bounds(screen, "givenName")[2]);
    // Each row starts where the last one ended.
    EXPECT_EQ(Bounds(screen, "loginID")[1] + S::JX_SIGNUPFORM_EDITFIELD_H, Bounds(screen, "password")[1]);
    EXPECT_EQ(Bounds(screen, "familyName")[1] + S::JX_SIGNUPFORM_EDITFIELD_H, Bounds(screen, "birthdatePanel")[1]);

    // Expected style, length limit and lower-case mode for each edit field; password and
    // confirmation share style 1 and limit 15.
    const struct {
        const char* name;
        int style, limit;
        bool clear, lowerCase;
    } fields[] = {
        {"loginID", 4, 50, true, true},          {"password", 1, 15, true, true},
        {"confirmPassword", 1, 15, true, true},  {"givenName", 0, 50, true, false},
        {"familyName", 0, 50, true, false},      {"streetText", 0, 50, true, true},
        {"postalCodeText", 10, 20, false, true}, {"receiveSMSPhoneNumberText", 10, 50, false, true},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        const json& node = *Node(screen, f.name);
        EXPECT_EQ(f.style, node["style"]);
        EXPECT_EQ(f.limit, node["limit"]);
        EXPECT_EQ(f.lowerCase, node["lowerCaseMode"]);
        // Every listed field shares input style 1 and keypad action 2.
        EXPECT_EQ(1, node["inputStyle"]);
        EXPECT_EQ(2, node["keypadAction"]);
    }
    EXPECT_EQ("Confirm password", Node(screen, "confirmPassword")->at("title"));
    EXPECT_EQ("Date of birth", Node(screen, "birthDate")->at("title"));
    EXPECT_EQ(true, Node(screen, "birthDate")->at("enabled"));
    // The news-letter box starts ticked, the show-password box unticked.
    EXPECT_EQ("00_check_checking.png", CheckMark(screen, "CheckButton_NewLetter"));
    EXPECT_EQ("00_check_unchecking.png", CheckMark(screen, "Checkbutton_PasswordView"));
    const json* newsLetter = Node(screen, "CheckButton_NewLetter");
    ASSERT_NE(nullptr, newsLetter);
    // The helper checks the whole set of check-box bitmaps for the ticked state.
    UiDriverTest::ExpectCheckBoxPictures((*newsLetter)["bitmaps"], true);
    // The spoken label is the row's text followed by the ticked word, and changes with the box.
    EXPECT_EQ("Receive newsletter Ticked", (*newsLetter)["accessibility"][0]["label"]);
    EXPECT_EQ("Show password Not ticked", Node(screen, "Checkbutton_PasswordView")->at("accessibility")[0]["label"]);
    EXPECT_EQ("Help", Node(screen, "Button_Question")->at("accessibility")[0]["label"]);
    // AllFields writes regionText as "1" into the rewritten signUpField.ini.
    EXPECT_NE(std::string::npos, device.ReadDataFile("signUpField.ini").find("regionText=1"));
}

// A device whose model is the carrier edition starts the e-mail field with the
// carrier's domain; others start it empty.
TEST_P(SignUpLayoutTest, CarrierModelStartsWithItsMailDomain) {
    // A device fact the screen reads when it fills the e-mail field.
    Sim::Device::SetFact("model", "VK-C100K");
    OpenSignUp({{"loginID", "1"}});
    EXPECT_EQ("@carrier-mail.example", Text(Screen(), "loginID"));
}

// Sign-up through the maker's account after the identity check: the names and
// date come from the identity check, the address from the account, all fixed.
// A web birth date that is not eight digits naming a day leaves the date to the user.
TEST_P(SignUpLayoutTest, MakersAccountFillsAndFixesTheFields) {
    // A valid identity-check date wins over the account's date. Without one, the account's date is
    // used only when it is eight digits naming a real day: "1970-1-2" fails the digit rule and
    // "19850231" is not a day. When neither date is usable, the date stays editable.
    const struct {
        const char* realNameBirth;
        const char* accountBirth;
        bool dateFixed;
        std::vector<int> date;
    } cases[] = {
        {"19850317", "19700101", true, {1985, 3, 17}},
        {"", "19700102", true, {1970, 1, 2}},
        {"", "1970-1-2", false, {}},
        {"19850231", "", false, {}},
        {"", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.realNameBirth) + "/" + c.accountBirth);
        // Each case starts from a fresh fixture before the repository values are set.
        TearDown();
        SetUp();
        CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
        pRepository->SetSignupWithJX(true);
        pRepository->SetSignupWithJXemailName(L"jx.user@example.com");
        pRepository->SetSignupWithJXFirstName(L"Jay");
        pRepository->SetSignupWithJXLastName(L"Ex");
        pRepository->SetSignupWithJXDateOfBirthName(String(c.accountBirth));
        // The identity-check names differ from the account's "Jay" and "Ex", so the checks that
        // follow show which source the screen used.
        pRepository->SetRealNameResponseGivenName(L"\uae38\ub3d9");
        pRepository->SetRealNameResponseFamilyName(L"\ud64d");
        pRepository->SetRealNameResponseBirthDate(String(c.realNameBirth));
        OpenSignUpWithMakersAccount();
        const json screen = Screen();
        EXPECT_EQ("jx.user@example.com", Text(screen, "loginID"));
        EXPECT_EQ("\xea\xb8\xb8\xeb\x8f\x99", Text(screen, "givenName"));
        EXPECT_EQ("\xed\x99\x8d", Text(screen, "familyName"));
        // Every field filled from the two sources is locked against editing.
        for (const char* name : {"loginID", "givenName", "familyName"}) {
            EXPECT_EQ(false, Node(screen, name)->at("enabled")) << name;
        }
        // The date picker is enabled exactly when no date could be fixed.
        EXPECT_EQ(!c.dateFixed, Node(screen, "birthDate")->at("enabled"));
        if (c.dateFixed) {
            EXPECT_EQ(c.date, Node(screen, "birthDate")->at("date").get<std::vector<int>>());
        }
    }
}

// A page that handed over no address leaves the e-mail field to the user.
TEST_P(SignUpLayoutTest, MakersAccountWithoutAnAddressLeavesTheFieldOpen) {
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignupWithJX(true);
    pRepository->SetSignupWithJXFirstName(L"Jay");
    OpenSignUpWithMakersAccount();
    const json screen = Screen();
    // With no address handed over, the e-mail field stays empty and editable; only the given name
    // arrived, so only it is filled and locked.
    EXPECT_EQ("", Text(screen, "loginID"));
    EXPECT_EQ(true, Node(screen, "loginID")->at("enabled"));
    EXPECT_EQ(true, Node(screen, "familyName")->at("enabled"));
    EXPECT_EQ("Jay", Text(screen, "givenName"));
    EXPECT_EQ(false, Node(screen, "givenName")->at("enabled"));
}

TEST_P(SignUpLayoutTest, LanguageChangeRetextsAndKeepsWhatWasEntered) {
    OpenSignUp(AllFields());
    TypeInto("loginID", "ann@example.com");
    TypeInto("givenName", "Ann");
    PickBirthDate(1990, 1, 5);
    // ChangeLanguage takes the underscore form, Localized the hyphen form ("kor-KR").
    ChangeLanguage("kor_KR");
    json screen = Screen();
    const std::string ko = "kor-KR";
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_VARNEK", ko), Node(screen, "JXSignUpForm")->at("children")[0]["title"]);
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_EMAIL_ADDRESS", ko), Node(screen, "loginID")->at("title"));
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_CONFIRM_PASSWORD", ko), Node(screen, "confirmPassword")->at("title"));
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_DATE_OF_BIRTH", ko), Node(screen, "birthDate")->at("title"));
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_SHOW_PASSWORD", ko), Text(screen, "PasswordView"));
    EXPECT_EQ(Localized("IDS_QELMAC_BODY_RECEIVE_NEWSLETTER", ko), Text(screen, "emailReceiveYNFlagLabel"));
    // The news-letter box's spoken label is rebuilt from the new language's text and the ticked
    // word.
    EXPECT_EQ(
        Localized("IDS_QELMAC_BODY_RECEIVE_NEWSLETTER", ko) + " " + Localized("IDS_QELIMAC_SCREEN_READER_CHECK", ko),
        Node(screen, "CheckButton_NewLetter")->at("accessibility")[0]["label"]);
    // What the user entered stays.
    EXPECT_EQ("ann@example.com", Text(screen, "loginID"));
    EXPECT_EQ("Ann", Text(screen, "givenName"));
    EXPECT_EQ(std::vector<int>({1990, 1, 5}), Node(screen, "birthDate")->at("date").get<std::vector<int>>());
    // The drawn titles' screen-reader elements are relabelled, never added twice.
    const json& elements = Node(screen, "SignUpScrollPanel")->at("accessibility");
    // Exactly two elements, one per drawn title; a re-text must relabel them rather than add more.
    ASSERT_EQ(2u, elements.size());
    // The first element's label joins the header and the required-fields note with seven spaces.
    EXPECT_EQ(Localized("IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB", ko) + "       " +
                  Localized("IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB", ko),
              elements[0]["label"]);
    // The footer counts as re-texted only when its second item carries the new text and the footer
    // still has two items.
    bool footerRetexted = false;
    for (const json& child : screen["form"]["children"]) {
        if (child.value("type", std::string()) == "Footer") {
            footerRetexted =
                child["items"][1]["text"] == Localized("IDS_QELMAC_SK2_SIGN_UP", ko) && child["items"].size() == 2;
        }
    }
    EXPECT_TRUE(footerRetexted);

    // Back to English; more draws add nothing either.
    ChangeLanguage("eng_GB");
    // One more redraw after the language change, to show that drawing again adds no elements.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Redraw());
    screen = Screen();
    EXPECT_EQ("Email address", Node(screen, "loginID")->at("title"));
    EXPECT_EQ(2u, Node(screen, "SignUpScrollPanel")->at("accessibility").size());
}

TEST_P(SignUpLayoutTest, OrientationAndKeypadRefitTheScreen) {
    OpenSignUp(AllFields());
    using S = CJXSizeRepository;
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE));
    json screen = Screen();
    const std::vector<int> client = screen["form"]["clientArea"].get<std::vector<int>>();
    const int x = S::JX_SIGNUPFORM_LABEL_DEFAULT_X;
    // In landscape the client area is wider than it is tall.
    EXPECT_GT(client[2], client[3]);
    EXPECT_EQ(client[2], Bounds(screen, "SignUpScrollPanel")[2]);
    for (const char* name : {"loginID", "password", "givenName", "regionText"}) {
        // The edit fields take the client width less three label x offsets plus 6, whatever the
        // orientation.
        EXPECT_EQ(client[2] - 3 * x + 6, Bounds(screen, name)[2]) << name;
    }
    EXPECT_EQ(client[2] - x - S::JX_SIGNUPFORM_DEFAULT_MARGIN_26, Bounds(screen, "birthdatePanel")[2]);
    // The show-password panel is two label x offsets narrower than the client area.
    EXPECT_EQ(client[2] - 2 * x, Bounds(screen, "ViewPassword")[2]);
    for (const char* name : {"Button_Question", "Button_Birthdate_Question"}) {
        // Both question buttons sit at the client width less nine times the question-button y
        // constant, at that y, with the button's fixed size.
        EXPECT_EQ(
            std::vector<int>({client[2] - 9 * S::JX_SIGNUPFORM_QUESTION_BUTTON_Y, S::JX_SIGNUPFORM_QUESTION_BUTTON_Y,
                              S::JX_SIGNUPFORM_QUESTION_BUTTON_W, S::JX_SIGNUPFORM_QUESTION_BUTTON_H}),
            Bounds(screen, name))
            << name;
    }

    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(Tizen::Ui::ORIENTATION_STATUS_PORTRAIT));
    screen = Screen();
    // The portrait panel height, taken before any keypad, is the reference for the checks below.
    const int fullHeight = Bounds(screen, "SignUpScrollPanel")[3];
    EXPECT_EQ(Width() - 3 * x + 6, Bounds(screen, "loginID")[2]);

    // The keypad takes room from the scroll panel and gives it back.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"givenName", "show"));
    screen = Screen();
    EXPECT_TRUE(screen["keypadOpen"].get<bool>());
    // With the keypad open, the panel shrinks to the client area's reduced height.
    EXPECT_LT(Bounds(screen, "SignUpScrollPanel")[3], fullHeight);
    EXPECT_EQ(screen["form"]["clientArea"][3], Bounds(screen, "SignUpScrollPanel")[3]);
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Keypad(L"givenName", "hide"));
    // Hiding the keypad gives the panel back its full portrait height.
    EXPECT_EQ(fullHeight, Bounds(Screen(), "SignUpScrollPanel")[3]);
}

// Nothing of the screen is cut: every row lies on the screen, and both drawn titles are drawn
// whole, "(Required fields)" with them, upright, turned and upright again.
TEST_P(SignUpLayoutTest, TheScreenAndItsTitlesFitUprightAndTurned) {
    OpenSignUp(AllFields());
    // The note as drawn, with a leading space and brackets, is appended to each title.
    const std::string required = " (" + Localized("IDS_QELMAC_BODY_REQUIRED_FIELDS_ABB") + ")";
    const std::vector<std::string> titles = {Localized("IDS_QELMAC_HEADER_SIGN_IN_INFORMATION_ABB") + required,
                                             Localized("IDS_QELMAC_HEADER_USER_INFORMATION_ABB") + required};
    // NONE performs no rotation, so the first pass checks the screen as opened.
    for (Tizen::Ui::OrientationStatus to :
         {Tizen::Ui::ORIENTATION_STATUS_NONE,  // as opened
          Tizen::Ui::ORIENTATION_STATUS_LANDSCAPE, Tizen::Ui::ORIENTATION_STATUS_PORTRAIT}) {
        if (to != Tizen::Ui::ORIENTATION_STATUS_NONE) {
            ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Rotate(to));
        }
        const json screen = Screen();
        SCOPED_TRACE(static_cast<int>(to));
        // LayoutFaults lists every cut or off-screen element; an empty list means the whole screen
        // fits.
        EXPECT_EQ(std::vector<std::string>(), VarnekTest::LayoutFaults(screen));
        std::vector<std::string> drawn;
        // Only text operations are titles. Each is normalised before comparison, so the places
        // where it wraps do not matter.
        for (const json& op : screen["form"]["canvas"]) {
            if (op["op"] != "text") continue;
            std::string text = op["text"].get<std::string>();
            for (char& c : text)
                if (c == '\n') c = ' ';
            // The note's blanks do not break ("\u00A0").
            for (std::size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0"))
                text.replace(at, 2, " ");
            while (text.find("  ") != std::string::npos) text.erase(text.find("  "), 1);
            drawn.push_back(text);
        }
        // Exactly the two titles, in order and whole.
        EXPECT_EQ(titles, drawn);
    }
}

// Each drawn sub-title keeps its bracketed note on one line, on a narrow screen whole under
// the title, and ends as far above the first field of its group as the other does.
TEST_P(SignUpLayoutTest, SubTitlesKeepTheirNoteWholeAndTheirFieldsMargin) {
    OpenSignUp(AllFields());
    const json screen = Screen();
    const json& form = screen["form"];
    // The form's screen top turns the canvas rectangles into screen coordinates, which are what
    // the fields report.
    const int originY = form["screenBounds"][1].get<int>();
    const char* const firstFields[] = {"loginID", "givenName"};
    std::vector<int> gaps;
    for (const json& op : form["canvas"]) {
        if (op["op"] != "text") continue;
        // There must be no more text operations than the two titles, each paired with the first
        // field of its group.
        ASSERT_LT(gaps.size(), 2u) << op.dump();
        std::string noteColour;
        // The note's colour is taken from the run containing '(' and identifies the note's other
        // runs.
        for (const json& run : op["runs"])
            if (run["text"].get<std::string>().find('(') != std::string::npos) noteColour = run["color"];
        std::set<int> noteLines;
        int bottom = 0;
        for (const json& run : op["runs"]) {
            const json& r = run["rect"];
            // Runs with no width take no room and are skipped.
            if (r[2].get<int>() <= 0) continue;
            bottom = std::max(bottom, r[1].get<int>() + r[3].get<int>());
            // The lines the note occupies are collected by their tops; a single top means the note
            // did not break.
            if (run["color"] == noteColour) noteLines.insert(r[1].get<int>());
        }
        EXPECT_EQ(1u, noteLines.size()) << "the note breaks: " << op.dump();
        const json* pField = Node(screen, firstFields[gaps.size()]);
        ASSERT_NE(nullptr, pField);
        // The gap runs from the title's lowest run to the top of its group's first field, in
        // screen coordinates.
        gaps.push_back((*pField)["screenBounds"][1].get<int>() - (originY + bottom));
    }
    ASSERT_EQ(2u, gaps.size());
    EXPECT_GT(gaps[0], 0);
    // The second title must leave at least as much room as the first, and the first must leave
    // some.
    EXPECT_GE(gaps[1], gaps[0]) << "the user information's title crowds its first field";
}

// The two titles are drawn on the form's canvas and follow the scrolling, with
// their screen-reader elements.
TEST_P(SignUpLayoutTest, DrawnTitlesFollowTheScrolling) {
    OpenSignUp(AllFields());
    // Collects each drawn title's text and its canvas y, reading the screen again on each call.
    const auto titles = [this] {
        std::vector<std::pair<std::string, int>> found;
        const json screen = Screen();
        for (const json& op : screen["form"]["canvas"]) {
            if (op["op"] == "text") found.push_back({op["text"].get<std::string>(), op["at"][1].get<int>()});
        }
        return found;
    };
    // Reads the y of a named screen-reader element on the scroll panel's accessibility container.
    const auto elementY = [this](const wchar_t* name) {
        auto* pPanel = dynamic_cast<Tizen::Ui::Controls::ScrollPanel*>(Form()->GetControl(L"SignUpScrollPanel", false));
        return pPanel->GetAccessibilityContainer()->GetElement(name)->GetBounds().y;
    };
    const auto before = titles();
    ASSERT_EQ(2u, before.size());
    EXPECT_EQ(0u, before[0].first.find("Sign-in information"));
    EXPECT_EQ(0u, before[1].first.find("User information"));
    const int upY = elementY(L"TextElementUpTitle");
    const int userInfoY = elementY(L"TextElementUserInfoTitle");

    // Scrolling the panel by 100 must move both the drawn titles and their elements up by the same
    // 100.
    ASSERT_EQ(E_SUCCESS, Sim::UiInput::Scroll(L"SignUpScrollPanel", 100));
    const auto after = titles();
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(before[0].second - 100, after[0].second);
    EXPECT_EQ(before[1].second - 100, after[1].second);
    EXPECT_EQ(upY - 100, elementY(L"TextElementUpTitle"));
    EXPECT_EQ(userInfoY - 100, elementY(L"TextElementUserInfoTitle"));
}

// The show-password row as the user and the screen reader meet it: the check box at the row's
// left with its background and tick bitmaps, the label beside it, both read as "Show password"
// with the ticked or unticked word (trait " "), through a toggle and a language change.
TEST_P(SignUpLayoutTest, ShowPasswordRowLooksAndReadsAsBuilt) {
    OpenSignUp(AllFields());
    using S = CJXSizeRepository;
    // Checks the whole show-password row for one ticked state and language, including how the
    // typed passwords are shown.
    const auto expectRow = [this](bool ticked, const std::string& language) {
        const json screen = Screen();
        const json* pPanel = Node(screen, "ViewPassword");
        const json* pButton = Node(screen, "Checkbutton_PasswordView");
        const json* pLabel = Node(screen, "PasswordView");
        ASSERT_NE(nullptr, pPanel);
        ASSERT_NE(nullptr, pButton);
        ASSERT_NE(nullptr, pLabel);
        // The panel holds just the box and the label.
        ASSERT_EQ(2u, (*pPanel)["children"].size());
        const json& bitmaps = (*pButton)["bitmaps"];
        UiDriverTest::ExpectCheckBoxPictures(bitmaps, ticked);
        EXPECT_EQ(int{CVKSignUpForm::ACTION_SHOW_PASSWORD}, (*pButton)["actionId"]);
        // The box at the row's left, centred in its height; the label after it.
        const int box = bitmaps["normalBackground"]["size"][1].get<int>();
        const int rowHeight = S::JX_SIGNUPFORM_CHECKBOX_H;
        EXPECT_EQ(rowHeight, (*pPanel)["bounds"][3]);
        EXPECT_EQ(json::array({0, (rowHeight - box) / 2, box, box}), (*pButton)["bounds"]);
        const int textHeight = S::JX_SIGNIN_PASSWORD_TEXT_H;
        const json labelBounds = (*pLabel)["bounds"];
        // The label starts the margin plus the box width from the left and is centred by the text
        // height.
        EXPECT_EQ(json::array({S::JX_CHANGEPASSWORD_SHOWPASSWORD_MARGIN + box, (rowHeight - textHeight) / 2}),
                  json::array({labelBounds[0], labelBounds[1]}));
        EXPECT_EQ(textHeight, labelBounds[3]);
        EXPECT_EQ(Localized("IDS_QELMAC_BODY_SHOW_PASSWORD", language), (*pLabel)["text"]);
        EXPECT_EQ("#FFFAFAFA", (*pLabel)["textColor"]);
        const std::string spoken =
            Localized("IDS_QELMAC_BODY_SHOW_PASSWORD", language) + " " +
            Localized(ticked ? "IDS_QELIMAC_SCREEN_READER_CHECK" : "IDS_QELIMAC_SCREEN_READER_UNCHECK", language);
        const struct {
            const wchar_t* control;
            const wchar_t* element;
        } elements[] = {{L"Checkbutton_PasswordView", L"ButtonText"}, {L"PasswordView", L"LabelText"}};
        for (const auto& e : elements) {
            SCOPED_TRACE(Narrow(e.control));
            Tizen::Ui::Control* pControl = Form()->GetControl(e.control, true);
            ASSERT_NE(nullptr, pControl);
            ASSERT_EQ(1, pControl->GetAccessibilityContainer()->GetElementCount());
            const Tizen::Ui::AccessibilityElement* pElement =
                pControl->GetAccessibilityContainer()->GetElement(e.element);
            ASSERT_NE(nullptr, pElement);
            EXPECT_EQ(spoken, Narrow(pElement->GetLabel()));
            EXPECT_EQ(" ", Narrow(pElement->GetTraitString()));
        }
        const std::string typed = "Pw4mix9q";
        // When the box is ticked the passwords show as typed; otherwise they show as the same
        // number of asterisks, eight here.
        EXPECT_EQ(ticked ? typed : std::string(typed.size(), '*'), Text(screen, "password"));
        EXPECT_EQ(ticked ? typed : std::string(typed.size(), '*'), Text(screen, "confirmPassword"));
    };
    // Both passwords are typed first, so every state of the row can be checked against them.
    TypeInto("password", "Pw4mix9q");
    TypeInto("confirmPassword", "Pw4mix9q");
    {
        SCOPED_TRACE("as built");
        expectRow(false, "eng-GB");
    }
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"Checkbutton_PasswordView"));
    {
        SCOPED_TRACE("ticked by the box");
        expectRow(true, "eng-GB");
    }
    ChangeLanguage("kor_KR");
    {
        SCOPED_TRACE("re-texted in another language");
        expectRow(true, "kor-KR");
    }
    // Tapping the label toggles the box too.
    ASSERT_EQ(E_SUCCESS, Sim::UiDriver::Tap(L"PasswordView"));
    {
        SCOPED_TRACE("unticked by the label");
        expectRow(false, "kor-KR");
    }
}

// The two question buttons: the circle with the advice icon centred on it, at the right of the
// birth-date panel (centred in its height) and of the news-letter row, with their own actions.
TEST_P(SignUpLayoutTest, QuestionButtonsAsBuilt) {
    OpenSignUp(AllFields());
    using S = CJXSizeRepository;
    const json screen = Screen();
    const int w = S::JX_SIGNUPFORM_QUESTION_BUTTON_W;
    const int h = S::JX_SIGNUPFORM_QUESTION_BUTTON_H;
    const json* pBirthPanel = Node(screen, "birthdatePanel");
    ASSERT_NE(nullptr, pBirthPanel);
    // The birth-date button is centred in its panel's height and has an empty spoken label; the
    // news-letter button sits at the fixed question-button y and is read as "Help".
    const struct {
        const char* name;
        const char* panel;
        int actionId;
        bool centred;
        std::string spoken;
    } cases[] = {
        {"Button_Birthdate_Question", "birthdatePanel", int{CVKSignUpForm::ACTION_BIRTH_DATE_HELP}, true, ""},
        {"Button_Question", "emailReceiveYNFlag", int{CVKSignUpForm::ACTION_NEWS_LETTER_HELP}, false, "Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json* pPanel = Node(screen, c.panel);
        ASSERT_NE(nullptr, pPanel);
        const json* pButton = nullptr;
        // Searches only the panel's direct children, so a button placed elsewhere fails the check
        // below.
        for (const json& child : (*pPanel)["children"]) {
            if (child.value("name", std::string()) == c.name) pButton = &child;
        }
        ASSERT_NE(nullptr, pButton) << "not in " << c.panel;
        const json& bitmaps = (*pButton)["bitmaps"];
        EXPECT_EQ("00_circle_button.png", bitmaps["normalBackground"]["source"]);
        EXPECT_EQ("00_circle_button_press.png", bitmaps["pressedBackground"]["source"]);
        EXPECT_EQ("A01-14_icon_advice.png", bitmaps["normal"]["source"]);
        EXPECT_EQ("A01-14_icon_advice_press.png", bitmaps["pressed"]["source"]);
        for (const char* state : {"normal", "pressed"}) {
            const json& icon = bitmaps[state];
            // Each icon is centred on the circle, at ((w - icon width) / 2, (h - icon height) /
            // 2).
            EXPECT_EQ(json::array({(w - icon["size"][0].get<int>()) / 2, (h - icon["size"][1].get<int>()) / 2}),
                      icon["position"])
                << state;
        }
        const int circle = bitmaps["normalBackground"]["size"][1].get<int>();
        const int y = c.centred ? ((*pPanel)["bounds"][3].get<int>() - circle) / 2 : S::JX_SIGNUPFORM_QUESTION_BUTTON_Y;
        EXPECT_EQ(json::array({S::JX_SIGNUPFORM_QUESTION_BUTTON_X, y, w, h}), (*pButton)["bounds"]);
        EXPECT_EQ(c.actionId, (*pButton)["actionId"]);
        EXPECT_EQ(c.spoken, (*pButton)["accessibility"][0]["label"]);
    }
}

// Every test in the suite runs at screen widths of 480 and 720.
INSTANTIATE_TEST_SUITE_P(Widths, SignUpLayoutTest, ::testing::Values(480, 720));

}}  // namespace SignUpTest
