// The sign-in screen of the real program, driven through the UI driver on both screen widths:
// the input checks, what reaches the servers, focus and keypad, show password, rotation and a
// change of the display language.
#include "VarnekUiTest.h"

#include "CVKSignInForm.h"

#include <Sim/Device.h>
#include <Tizen/Ui/UiTypes.h>

#include <algorithm>

namespace VarnekTest { namespace {

using nlohmann::json;
using UiDriverTest::Field;

class SignInFormTest : public WidthTest {
protected:
    std::string Focused() { return ui.Screen().value("focused", std::string()); }
    static json ScrollPanelHeight(const json& screen) {
        for (const json& child : screen["form"]["children"])
            if (child.value("type", std::string()) == "ScrollPanel") return child["bounds"][3];
        return json();
    }
};

std::string Formatted(const std::string& text, const std::string& value) {
    std::string out = text;
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

// Every rule of the sign-in check: one popup each, and nothing goes to the servers.
TEST_P(SignInFormTest, InputChecksRefuseWithTheirMessageAndSendNothing) {
    AddUser();
    LaunchSignIn();
    const std::string invalid = Text("IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS");
    const std::string reserved = Text("IDS_QELMAC_POP_AN_ENTERED_WORD_SUCH_AS_PS_CANNOT_BE_USED_IN_YOUR_EMAIL_ADDRESS");
    const std::string special =
        Text("IDS_QELMAC_POP_USING_SPECIAL_CHARACTERS_OTHER_THAN_PS_IS_NOT_ALLOWED_IN_YOUR_EMAIL_ADDRESS");
    struct Case {
        std::string email;
        std::string password;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", kPassword, Text("IDS_QELMAC_BODY_ENTER_EMAIL_ADDRESS")},
        {"a@b.c", kPassword, invalid},                                   // five characters
        {".ann@example.com", kPassword, invalid},                        // the first "." is the first character
        {"@example.com", kPassword, invalid},                            // so is the first "@"
        {"ann.example.com", kPassword, invalid},                         // no "@"
        {"ann@examplecom", kPassword, invalid},                          // no "."
        {"Admin@example.com", kPassword, Formatted(reserved, "admin")},  // case does not matter
        {"TIZEN@example.com", kPassword, Formatted(reserved, "tizen")},
        {"ann+1@example.com", kPassword, Formatted(special, ".-_")},
        {"ann lee@example.com", kPassword, Formatted(special, ".-_")},
        {"ann@ex\xc3\xa4mple.com", kPassword, Formatted(special, ".-_")},
        {kLoginId, "", Text("IDS_QELMAC_POP_ENTER_PASSWORD")},
        {kLoginId, "12345", Text("IDS_QELMAC_POP_INCORRECT_PASSWORD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.email + "' / '" + c.password + "'");
        SignInWith(c.email, c.password);
        const json screen = ui.Screen();
        EXPECT_EQ(c.message, PopupText(screen));
        EXPECT_EQ("ACCOUNTSCENE", screen.value("scene", std::string()));
        ClosePopup();
        EXPECT_TRUE(ui.Screen()["popups"].empty());
    }
    EXPECT_TRUE(servers->Requests().empty());
    // The field takes at most 15 characters: the 16th typed is dropped, and 15 pass.
    ASSERT_TRUE(ui.Type("passwordEditField", "0123456789ABCDEF", true));
    EXPECT_EQ(std::string(15, '*'), Field(ui.Screen(), "passwordEditField", "text"));
}

// What the sign-in check lets through goes to the servers as typed (their answer is another
// matter): a "." only before the "@", two "@", a name that merely begins with a reserved one.
TEST_P(SignInFormTest, AddressesTheCheckLetThroughReachTheServers) {
    LaunchSignIn();
    const std::vector<std::string> passing = {"ann.lee@example", "a@b@example.com", "admins@example.com"};
    for (std::size_t i = 0; i < passing.size(); ++i) {
        SCOPED_TRACE(passing[i]);
        SignInWith(passing[i], "123456");
        ASSERT_TRUE(servers->WaitForRequests(i + 1, 20000));
        EXPECT_EQ("checklist", servers->Requests()[i].kind);
        EXPECT_NE(std::string::npos, servers->Requests()[i].body.find(passing[i]));
        // The servers know no such account: their message closes like any other.
        const std::string notRegistered = Text("IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS");
        json screen;
        ASSERT_TRUE(ui.WaitFor([&](const json& s) { return PopupText(s) == notRegistered; }, 20000, &screen))
            << screen.dump(1);
        ClosePopup();
    }
}

TEST_P(SignInFormTest, FocusKeypadAndShowPassword) {
    LaunchSignIn();
    json screen = ui.Screen();
    // Entering the scene puts the cursor into the e-mail field with its keypad.
    EXPECT_EQ("emailAddressEditField", screen["focused"]);
    EXPECT_EQ(true, screen["keypadOpen"]);
    // The scroll panel follows the client area that the keypad leaves, and gets it back.
    EXPECT_EQ(screen["form"]["clientArea"][3], ScrollPanelHeight(screen));
    ASSERT_TRUE(ui.Keypad("", "hide"));
    screen = ui.Screen();
    EXPECT_EQ(false, screen["keypadOpen"]);
    EXPECT_EQ(screen["form"]["clientArea"][3], ScrollPanelHeight(screen));

    // The keypad's "next" checks the address and moves on to the password.
    ASSERT_TRUE(ui.Type("emailAddressEditField", kLoginId, true));
    ASSERT_TRUE(ui.Keypad("emailAddressEditField", "action"));
    screen = ui.Screen();
    EXPECT_TRUE(screen["popups"].empty());
    EXPECT_EQ("passwordEditField", screen["focused"]);

    // A bad address is refused on the way to the password, and the focus goes back to it.
    ASSERT_TRUE(ui.Type("emailAddressEditField", "ann", true));
    ASSERT_TRUE(ui.Tap("passwordEditField"));
    screen = ui.Screen();
    EXPECT_EQ(Text("IDS_QELMAC_POP_INVALID_EMAIL_ADDRESS"), PopupText(screen));
    ClosePopup();
    ASSERT_TRUE(ui.Redraw());
    EXPECT_EQ("emailAddressEditField", Focused());

    // An empty password: its message, then the cursor in the password field.
    ASSERT_TRUE(ui.Type("emailAddressEditField", kLoginId, true));
    ASSERT_TRUE(ui.Type("passwordEditField", "", true));
    ASSERT_TRUE(ui.TapAction(CVKSignInForm::ACTION_ID_SIGN_IN));
    EXPECT_EQ(Text("IDS_QELMAC_POP_ENTER_PASSWORD"), PopupText(ui.Screen()));
    ClosePopup();
    EXPECT_EQ("passwordEditField", Focused());

    // Show password: the check box and its label both toggle it.
    ASSERT_TRUE(ui.Type("passwordEditField", "abc123", true));
    EXPECT_EQ("******", Field(ui.Screen(), "passwordEditField", "text"));
    ASSERT_TRUE(ui.Tap("PasswordCheckButton"));
    screen = ui.Screen();
    EXPECT_EQ(true, Field(screen, "passwordEditField", "passwordVisible"));
    EXPECT_EQ("abc123", Field(screen, "passwordEditField", "text"));
    ASSERT_TRUE(ui.Tap("ShowPassword"));
    EXPECT_EQ(false, Field(ui.Screen(), "passwordEditField", "passwordVisible"));

    // The keypad's sign-in key on the password field signs in.
    ASSERT_TRUE(ui.Keypad("passwordEditField", "action"));
    EXPECT_TRUE(servers->WaitForRequests(1, 20000));
    EXPECT_EQ("checklist", servers->Requests().at(0).kind);
}

TEST_P(SignInFormTest, RotationGivesTheFieldsTheClientWidth) {
    LaunchSignIn();
    ASSERT_TRUE(ui.Rotate(2));
    json screen = ui.Screen();
    const int width = screen["form"]["clientArea"][2].get<int>();
    EXPECT_EQ(Width() == 480 ? 800 : 1280, width);
    const int emailWidth = Field(screen, "emailAddressEditField", "bounds")[2].get<int>();
    EXPECT_EQ(emailWidth, Field(screen, "passwordEditField", "bounds")[2].get<int>());
    EXPECT_EQ(emailWidth, Field(screen, "FindEmailPassword", "bounds")[2].get<int>());
    EXPECT_GT(emailWidth, Width());  // wider than the portrait screen
    ASSERT_TRUE(ui.Rotate(1));
    screen = ui.Screen();
    EXPECT_LT(Field(screen, "emailAddressEditField", "bounds")[2].get<int>(), Width());
    ASSERT_TRUE(ui.Snapshot(device.Path("sign-in.png")));
}

// The help link opens the help screen by touch and by the select key; back returns.
TEST_P(SignInFormTest, HelpLinkByTouchAndBySelectKey) {
    LaunchSignIn();
    ASSERT_TRUE(ui.Tap("FindEmailPassword"));
    ASSERT_TRUE(ui.WaitScene("HELPSCENE"));
    ASSERT_TRUE(ui.Back());
    ASSERT_TRUE(ui.WaitScene("ACCOUNTSCENE"));
    ASSERT_TRUE(ui.Focus("FindEmailPassword"));
    bool consumed = false;
    ASSERT_TRUE(ui.Key(Tizen::Ui::KEY_SELECT, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(ui.WaitScene("HELPSCENE"));
}

// The help link is drawn as it is built: its text centred in its box and underlined, in the
// link colour (RGB 59, 115, 182).
TEST_P(SignInFormTest, HelpLinkIsDrawnCentredAndUnderlined) {
    LaunchSignIn();
    ASSERT_TRUE(ui.Keypad("", "hide"));
    const json box = Field(ui.Screen(), "FindEmailPassword", "screenBounds");
    const std::string shot = device.Path("help-link.png");
    ASSERT_TRUE(ui.Snapshot(shot));
    const UiDriverTest::PngInfo png = UiDriverTest::ReadPng(shot);
    ASSERT_TRUE(png.decoded);
    const int x0 = box[0].get<int>(), y0 = box[1].get<int>(), w = box[2].get<int>(), h = box[3].get<int>();
    int left = x0 + w, right = x0 - 1, longestRow = 0;
    for (int y = y0; y < y0 + h && y < png.height; ++y) {
        int inRow = 0;
        for (int x = x0; x < x0 + w && x < png.width; ++x) {
            const unsigned char* p = &png.rgba[(static_cast<std::size_t>(y) * png.width + x) * 4];
            if (p[0] != 59 || p[1] != 115 || p[2] != 182) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            ++inRow;
        }
        longestRow = std::max(longestRow, inRow);
    }
    ASSERT_LE(left, right) << "no text in the link colour";
    EXPECT_NEAR(x0 + w / 2, (left + right) / 2, 3);      // centred
    EXPECT_GE(longestRow, (right - left + 1) * 9 / 10);  // a line under the whole text
}

// A language change while the screen is shown re-texts header, footer and fields on the next
// draw and keeps what was typed and the show-password state.
TEST_P(SignInFormTest, LanguageChangeRetextsAndKeepsTheInput) {
    LaunchSignIn();
    ASSERT_TRUE(ui.Type("emailAddressEditField", kLoginId, true));
    ASSERT_TRUE(ui.Type("passwordEditField", "abc123", true));
    ASSERT_TRUE(ui.Tap("PasswordCheckButton"));
    ASSERT_TRUE(ui.Language("kor_KR"));
    ASSERT_TRUE(ui.Redraw());
    json screen = ui.Screen();
    EXPECT_EQ(Text("IDS_QELMAC_BODY_EMAIL_ADDRESS", "kor-KR"), Field(screen, "emailAddressEditField", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_PASSWORD", "kor-KR"), Field(screen, "passwordEditField", "title"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_SHOW_PASSWORD", "kor-KR"), Field(screen, "ShowPassword", "text"));
    EXPECT_EQ(Text("IDS_QELMAC_BODY_HELP", "kor-KR"), Field(screen, "FindEmailPassword", "text"));
    EXPECT_NE(std::string::npos, screen["form"].dump().find(Text("IDS_QELMAC_SK2_SIGN_IN", "kor-KR")));
    EXPECT_EQ(kLoginId, Field(screen, "emailAddressEditField", "text"));
    EXPECT_EQ("abc123", Field(screen, "passwordEditField", "text"));
    EXPECT_EQ(true, Field(screen, "passwordEditField", "passwordVisible"));
    ASSERT_TRUE(ui.Language("eng_GB"));
    ASSERT_TRUE(ui.Redraw());
    EXPECT_EQ(Text("IDS_QELMAC_BODY_EMAIL_ADDRESS"), Field(ui.Screen(), "emailAddressEditField", "title"));
}

// The show-password row as the user and the screen reader meet it: the check box at the row's
// left with its background and tick bitmaps, the label beside it, both read as "Show password"
// with the ticked or unticked word and nothing else, through a toggle and a language change.
TEST_P(SignInFormTest, ShowPasswordRowLooksAndReadsAsBuilt) {
    LaunchSignIn();
    ASSERT_TRUE(ui.Keypad("", "hide"));
    const auto expectRow = [this](bool ticked, const std::string& language) {
        const json screen = ui.Screen();
        const json* pButton = UiDriverTest::FindNode(screen, "PasswordCheckButton");
        const json* pLabel = UiDriverTest::FindNode(screen, "ShowPassword");
        ASSERT_NE(nullptr, pButton);
        ASSERT_NE(nullptr, pLabel);
        const json& bitmaps = (*pButton)["bitmaps"];
        UiDriverTest::ExpectCheckBoxPictures(bitmaps, ticked);
        EXPECT_EQ(int{CVKSignInForm::ACTION_ID_SHOW_PASSWORD}, (*pButton)["actionId"]);
        // The box sits at the row's left, centred in the row's height.
        const int box = bitmaps["normalBackground"]["size"][1].get<int>();
        const int rowHeight = Field(screen, "PasswordView", "bounds")[3].get<int>();
        const int margin = Width() == 480 ? 10 : 16;
        EXPECT_EQ(json::array({margin, (rowHeight - box) / 2, box, box}), (*pButton)["bounds"]);
        // The label starts after the box; its width follows the text of the language.
        const json labelBounds = (*pLabel)["bounds"];
        EXPECT_EQ(Width() == 480 ? json::array({60, 6}) : json::array({86, 8}),
                  json::array({labelBounds[0], labelBounds[1]}));
        EXPECT_EQ(Width() == 480 ? 50 : 76, labelBounds[3]);
        EXPECT_EQ(Text("IDS_QELMAC_BODY_SHOW_PASSWORD", language), (*pLabel)["text"]);
        EXPECT_EQ("#FFFAFAFA", (*pLabel)["textColor"]);
        const std::string spoken =
            Text("IDS_QELMAC_BODY_SHOW_PASSWORD", language) + " " +
            Text(ticked ? "IDS_QELIMAC_SCREEN_READER_CHECK" : "IDS_QELIMAC_SCREEN_READER_UNCHECK", language);
        for (const json* pNode : {pButton, pLabel}) {
            SCOPED_TRACE((*pNode)["name"].get<std::string>());
            ASSERT_EQ(1u, (*pNode)["accessibility"].size());
            const json& element = (*pNode)["accessibility"][0];
            EXPECT_EQ(pNode == pButton ? "ButtonText" : "LabelText", element["name"]);
            EXPECT_EQ(spoken, element["label"]);
        }
        EXPECT_EQ(ticked, Field(screen, "passwordEditField", "passwordVisible"));
    };
    {
        SCOPED_TRACE("as built");
        expectRow(false, "eng-GB");
    }
    ASSERT_TRUE(ui.Tap("PasswordCheckButton"));
    ASSERT_TRUE(ui.Redraw());
    {
        SCOPED_TRACE("ticked by the box");
        expectRow(true, "eng-GB");
    }
    ASSERT_TRUE(ui.Language("kor_KR"));
    ASSERT_TRUE(ui.Redraw());
    {
        SCOPED_TRACE("rebuilt in another language");
        expectRow(true, "kor-KR");
    }
    ASSERT_TRUE(ui.Tap("ShowPassword"));
    ASSERT_TRUE(ui.Redraw());
    {
        SCOPED_TRACE("unticked by the label");
        expectRow(false, "kor-KR");
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SignInFormTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return "W" + std::to_string(info.param); });

}}  // namespace VarnekTest
