// A reply counts as a success only when it says so: replies of HTTP 200 whose body
// does not (scripted in place of the servers) end in their popup instead of moving
// on; a request that cannot be submitted closes the busy popup and shows the
// network error.
#include "FormManagerTest.h"

#include "CJXUtil.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKFormManager.h"

#include <Sim/Faults.h>
#include <Sim/HttpScript.h>
#include <Sim/Log.h>
#include <Sim/Notifications.h>
#include <Tizen/Base/Collection/ArrayList.h>

#include <gtest/gtest.h>

#include <functional>

namespace VarnekTest { namespace {

using Tizen::Base::String;

// Turns a localized string id into the UTF-8 text the program shows, so expected popups are
// compared in the same form that PopupText() returns.
std::string Text(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(pId).ToUtf8(); }

// Each case scripts one HTTP 200 reply for the request named by urlPart. It posts event and
// expects popupId's text to stay on screen, with no screen opened.
struct ReplyCase {
    const char* name;
    EJXRequestMethodType event;
    const char* urlPart;  // the request the scripted answer replaces
    const char* body;     // its body (HTTP 200)
    const wchar_t* popupId;
    // An empty string skips the check at the end of the test. Otherwise no request of this kind
    // may reach the servers, because a reply that is no success must stop the road before it.
    const char* notSent;  // a request kind the road must not reach
};

// SetUp starts log capture so the test can read "GoForward " lines. TearDown clears the scripted
// answers and injected failures before the base teardown, so they do not carry into the next case.
class RepliesTest : public FormManagerTest, public ::testing::WithParamInterface<ReplyCase> {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::ClearHttpScript();
        Sim::ClearInjectedFailures();
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }
};

TEST_P(RepliesTest, ReplyThatDoesNotSaySoIsNoSuccess) {
    const ReplyCase& c = GetParam();
    // These steps build a signed-in state with sign-in and sign-up credentials, a fresh access
    // token from the servers' store and the SIGN_IN state, so that each event can get as far as
    // its request.
    SignInOnDevice();
    Request({{"service_category", "account_modify"}});
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    pRepository->SetSignInTryId(String(kLoginId));
    pRepository->SetSignInTryPw(String(kPassword));
    pRepository->SetSignUpTryId(L"new@example.com");
    pRepository->SetSignUpTryPw(L"Passw0rd!");
    pRepository->SetAccessToken(String(servers->Store().IssueAccessToken(userId, kClientId).c_str()));
    CVKAppControlManager::GetInstance()->SetState(APP_CONTROL_STATE_SIGN_IN);
    // The caller's token for the password confirmation.
    {
        String encrypted;
        // Only the encrypted token goes into the registry, under the client id's section, through
        // the same util the program uses.
        CJXUtil::GetInstance()->AesEncrypt(pRepository->GetAccessToken(), encrypted);
        CJXUtil::GetInstance()->RegistrySetValue(L"JXRegistry.ini", String(kClientId), L"access_token", encrypted);
    }
    // Only the body is set; the reply keeps the HTTP 200 the cases are built on, so only the body
    // can mark it as no success.
    Sim::HttpScriptedAnswer answer;
    answer.body = c.body;
    Sim::ScriptHttpAnswer(c.urlPart, answer);
    // With SingleObjectDeleter the list owns the Strings added below and deletes them when it goes
    // out of scope.
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    // The same "key:value" form fields are posted with every event.
    list.Add(new String(L"loginId:new@example.com"));
    list.Add(new String(L"password:Passw0rd!"));
    list.Add(new String(L"givenName:Ann"));
    list.Add(new String(L"familyName:Lee"));
    list.Add(new String(L"birthDate:19800101"));
    Post(c.event, &list);
    const std::string popup = Text(c.popupId);
    // The popup must first appear and then still be there after Settle(). A road that moved on
    // after showing it, for example to another popup or screen, fails the second check.
    ASSERT_TRUE(RunUntil([&] { return PopupText() == popup; })) << PopupText();
    Settle();
    EXPECT_EQ(popup, PopupText());
    // For example, in PasswordNotConfirmed no "user-info" request may be sent after a confirmation
    // that answered false.
    if (*c.notSent != '\0') {
        EXPECT_TRUE(servers->Requests(c.notSent).empty());
    }
    // A "GoForward " line is logged when a screen is opened, so its absence shows the road stayed
    // where it was.
    EXPECT_FALSE(Sim::LogContains("GoForward "));
}

// Most cases end in this processing-failed popup; the password confirmations end in the
// incorrect-password popup instead.
const wchar_t* const kFailed = L"IDS_QELMAC_POP_PROCESSING_FAILED";

// PasswordConfirmationWithoutAnswer shows that a body with no boolean at all (an error element)
// counts as an incorrect password, just as an explicit false does. The last argument names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Replies, RepliesTest,
    ::testing::Values(ReplyCase{"UnreadableChecklist", JX_RM_TNC, "/profile/user/user/requestTncMandatory",
                                "<html><body>Service temporarily unavailable</body></html>", kFailed,
                                "auth-with-device"},
                      ReplyCase{"PasswordNotConfirmed", JX_RM_TNC_CONFIRM_PW, "/profile/user/user/confirm",
                                "<?xml version=\"1.0\"?><boolean>false</boolean>", L"IDS_QELMAC_POP_INCORRECT_PASSWORD",
                                "user-info"},
                      ReplyCase{"PasswordConfirmationWithoutAnswer", JX_RM_TNC_CONFIRM_PW, "/profile/user/user/confirm",
                                "<?xml version=\"1.0\"?><error/>", L"IDS_QELMAC_POP_INCORRECT_PASSWORD", "user-info"},
                      ReplyCase{"ProfileNotSaved", JX_RM_MODIFY_USER_INFO, "/profile/user/user",
                                "<?xml version=\"1.0\"?><boolean>false</boolean>", kFailed, ""},
                      ReplyCase{"PasswordNotChanged", JX_RM_CPW, "/profile/user/user/password",
                                "<?xml version=\"1.0\"?><boolean>false</boolean>", kFailed, ""},
                      ReplyCase{"AccountNotCreated", JX_RM_SIGN_UP_DEVICE, "/profile/user/user/device",
                                "<?xml version=\"1.0\"?><string></string>", kFailed, "auth-with-device"},
                      ReplyCase{"EmailCheckNotAnswered", JX_RM_CHECK_EM_DUPLICATION, "/profile/user/user/userid",
                                "Service temporarily unavailable", kFailed, ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// Both checklist requests end in the checklist reader (an unreadable checklist: the
// processing-failed popup); only the first one's reply is logged as complete.
class ChecklistReplyTest : public RepliesTest {
protected:
    // Whether the reply of kind was logged as "Complete JX_RM_TNC".
    bool LoggedComplete(EJXRequestMethodType kind) {
        // Each kind gets the same unreadable checklist reply, so any difference in the log comes
        // from how the reply of that kind is handled.
        Request({{"service_category", "from_applications"}});
        Sim::HttpScriptedAnswer answer;
        answer.body = "<html><body>Service temporarily unavailable</body></html>";
        Sim::ScriptHttpAnswer("/profile/user/user/requestTncMandatory", answer);
        // No list is posted with either kind.
        Post(kind);
        const std::string failed = Text(kFailed);
        // A popup other than processing-failed means the reply never reached the checklist reader.
        EXPECT_TRUE(RunUntil([&] { return PopupText() == failed; })) << "the reader found no checklist: " << PopupText();
        Settle();
        EXPECT_EQ(failed, PopupText());
        // Only an exact match counts; a log line that only contains this text does not.
        for (const auto& line : Sim::CapturedLog()) {
            if (line.message == "[VKApp][VKFM] Complete JX_RM_TNC") return true;
        }
        return false;
    }
};

// JX_RM_TNC is the only kind whose reply is expected to be logged as complete.
TEST_F(ChecklistReplyTest, FirstChecklistReplyIsLoggedAsComplete) { EXPECT_TRUE(LoggedComplete(JX_RM_TNC)); }

TEST_F(ChecklistReplyTest, UpdatedChecklistReplyIsNot) { EXPECT_FALSE(LoggedComplete(JX_RM_TNC_UPDATE)); }

// Submit fails with E_SYSTEM, so nothing leaves the device: the servers record no request.
TEST_F(RepliesTest, RequestThatCannotBeSubmittedShowsTheNetworkError) {
    Request({{"service_category", "from_applications"}});
    Sim::InjectFailure("HttpTransaction::Submit", E_SYSTEM);
    Post(JX_RM_TNC);
    const std::string networkError = Text(L"IDS_QELMAC_COM_POP_NETWORK_ERROR");
    ASSERT_TRUE(RunUntil([&] { return PopupText() == networkError; })) << PopupText();
    // The request no longer counts as running once the network error is shown.
    EXPECT_FALSE(CVKFormManager::GetInstance()->IsRequestRunning());
    EXPECT_TRUE(servers->Requests().empty());
}

// The servers do what was asked and answer it, but the reply cannot be written to its file (a
// full disk, here the file write failed once): every request whose verdict is read from its
// reply goes on as it would with the reply stored. The user sees the success road (the next
// request, screen, message or the caller's answer), never "Processing failed".
struct StoredCase {
    // A case posts event in state for the caller's category and then checks what the road shows
    // after the reply's file write fails.
    const char* name;
    const char* category;  // the caller's service category
    AppControlState state;
    EJXRequestMethodType event;
    // The request kind is looked up with servers->Requests(next).
    const char* next;   // the request the road goes on with ("" none)
    const char* scene;  // the screen it opens ("" none)
    // This is compared with the last text message listed in the notifications.
    const wchar_t* pNote;   // its message (null none)
    const wchar_t* pPopup;  // the popup it ends in (null none)
    // The caller's answer must carry resultCode "0".
    bool answered;          // the caller hears its success
    // What the servers did, read from their store.
    std::function<bool(Servers::AccountStore&)> done;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// Unlike RepliesTest, no HTTP answer is scripted here; the servers' real replies are used, so only
// injected failures need clearing.
class ReplyNotStoredTest : public FormManagerTest, public ::testing::WithParamInterface<StoredCase> {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        Sim::StartLogCapture();
    }
    void TearDown() override {
        Sim::ClearInjectedFailures();
        Sim::StopLogCapture();
        FormManagerTest::TearDown();
    }
};

TEST_P(ReplyNotStoredTest, WhatTheServersDidIsShownAsDone) {
    const StoredCase& c = GetParam();
    SignInOnDevice();
    // A terms update needs terms still to accept. Otherwise done's tncAccepted check would pass
    // without the update doing anything.
    if (c.event == JX_RM_TNC_UPDATE) {
        // The record is copied, changed and written back; UpdateUser must report success.
        Servers::UserRecord user = *servers->Store().FindUserByLogin(kLoginId);
        user.tncAccepted = false;  // the terms to accept
        ASSERT_TRUE(servers->Store().UpdateUser(user));
    }
    Request({{"service_category", c.category}});
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    // Every case sets every value any of the roads reads, so one setup serves all cases.
    pRepository->SetUserId(String(userId.c_str()));
    pRepository->SetSignInTryId(String(kLoginId));
    pRepository->SetSignInTryPw(String(kPassword));
    pRepository->SetChangePasswordTryPw(L"N3w-Pass9x");
    pRepository->SetSignUpTryId(L"new@example.com");
    pRepository->SetSignUpTryPw(L"Passw0rd!");
    pRepository->SetRealNameResponseCheckCI(L"test-ci-0001");
    pRepository->SetRealNameResponseCheckDI(L"test-di-0001");
    pRepository->SetRealNameResponseCheckMethod(L"4");
    pRepository->SetAccessToken(String(servers->Store().IssueAccessToken(userId, kClientId).c_str()));
    CVKAppControlManager::GetInstance()->SetState(c.state);
    {
        String encrypted;
        CJXUtil::GetInstance()->AesEncrypt(pRepository->GetAccessToken(), encrypted);
        CJXUtil::GetInstance()->RegistrySetValue(L"JXRegistry.ini", String(kClientId), L"access_token", encrypted);
    }
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    list.Add(new String(L"loginId:new@example.com"));
    list.Add(new String(L"password:Passw0rd!"));
    list.Add(new String(L"givenName:Ann"));
    list.Add(new String(L"familyName:Lee"));
    list.Add(new String(L"birthDate:19800101"));
    // The requests of the sign-in above are dropped, so Requests(c.next) sees only what this event
    // caused.
    servers->ClearRequests();

    Sim::InjectFailure("File::Write", E_STORAGE_FULL);  // the reply's file
    Post(c.event, &list);
    // Each waits for what the road shows last (a road may go on in the background).
    if (*c.next != '\0') {
        EXPECT_TRUE(RunUntil([&] { return !servers->Requests(c.next).empty(); })) << "the road stopped before " << c.next;
    }
    if (*c.scene != '\0') {
        // The trailing " [" means only this scene's own log line matches, not a scene whose name
        // starts with it.
        const std::string shown = std::string("GoForward ") + c.scene + " [";
        EXPECT_TRUE(RunUntil([&] { return Sim::LogContains(shown); })) << c.scene;
    }
    const std::string popup = c.pPopup != nullptr ? Text(c.pPopup) : std::string();
    if (!popup.empty()) {
        EXPECT_TRUE(RunUntil([&] { return PopupText() == popup; })) << PopupText();
    }
    if (c.pNote != nullptr) {
        std::vector<Sim::TextMessageRecord> notes;
        // The list is cleared on each pass, so notes holds only the latest listing when the wait
        // ends.
        EXPECT_TRUE(RunUntil([&] {
            notes.clear();
            Sim::Notifications::ListTexts(notes);
            return !notes.empty();
        }));
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(Text(c.pNote), notes.back().text);
    }
    if (c.answered) {
        // A null answer means the caller heard nothing.
        const nlohmann::json answer = WaitAnswer();
        ASSERT_FALSE(answer.is_null());
        EXPECT_EQ("0", answer["extra"].value("resultCode", "")) << answer.dump();
    }
    // Settle lets a road that goes on in the background finish before the last checks.
    ASSERT_TRUE(Settle());
    // This log line shows the verdict was taken from the reply in memory, not from a stored file.
    EXPECT_TRUE(Sim::LogContains("not stored: decided from the reply received")) << "the reply was stored";
    EXPECT_EQ(E_SUCCESS, Sim::TakeInjectedFailure("File::Write")) << "no file was written";
    EXPECT_TRUE(c.done(servers->Store()));
    // In cases without a popup, popup is empty, so the screen must end with no popup text at all.
    EXPECT_EQ(popup, PopupText());
}

// This check is used where success leaves nothing to read in the store (a confirmation, an address
// check, a sign-out), so it always passes.
bool Unchanged(Servers::AccountStore&) { return true; }

const wchar_t* const kActivated = L"IDS_QELMAC_POP_YOUR_ACCOUNT_HAS_BEEN_ACTIVATED_ENJOY_ALL_OF_OUR_BENEFITS";

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyNotStoredTest,
    ::testing::Values(
        StoredCase{"TermsAccepted", "account_verify", APP_CONTROL_STATE_SIGN_IN, JX_RM_TNC_UPDATE, "", "", nullptr,
                   nullptr, true,
                   [](Servers::AccountStore& s) {
                       return s.FindUserByLogin(FormManagerTest::kLoginId)->tncAccepted;
                   }},
        StoredCase{"PasswordConfirmed", "account_modify", APP_CONTROL_STATE_PROFILE_CHECK, JX_RM_TNC_CONFIRM_PW,
                   "checklist", "PROFILESCENE", nullptr, nullptr, false, Unchanged},
        StoredCase{"PasswordChanged", "account_modify", APP_CONTROL_STATE_PROFILE_CHECK, JX_RM_CPW, "", "",
                   L"IDS_QELMAC_POP_PASSWORD_CHANGED", nullptr, false,
                   [](Servers::AccountStore& s) {
                       // The new password given through SetChangePasswordTryPw must have reached
                       // the store.
                       return s.FindUserByLogin(FormManagerTest::kLoginId)->password == "N3w-Pass9x";
                   }},
        StoredCase{"ProfileSaved", "account_modify", APP_CONTROL_STATE_PROFILE_CHECK, JX_RM_MODIFY_USER_INFO, "", "",
                   L"IDS_QELMAC_POP_SAVED", nullptr, true,
                   [](Servers::AccountStore& s) {
                       // "Ann" comes from the givenName field of the posted list.
                       return s.FindUserByLogin(FormManagerTest::kLoginId)->givenName == "Ann";
                   }},
        StoredCase{"AccountCreated", "from_applications", APP_CONTROL_STATE_SIGN_UP, JX_RM_SIGN_UP_DEVICE,
                   "auth-with-device", "", nullptr, kActivated, false,
                   [](Servers::AccountStore& s) { return s.FindUserByLogin("new@example.com").has_value(); }},
        StoredCase{"AccountCreatedAfterTheMobileCheck", "from_applications", APP_CONTROL_STATE_SIGN_UP,
                   JX_RM_CHECK_PLUS_MOBILE, "email-domain", "EMAILVERIFICATIONSCENE", nullptr, nullptr, false,
                   [](Servers::AccountStore& s) { return s.FindUserByLogin("new@example.com").has_value(); }},
        StoredCase{"AddressFree", "from_applications", APP_CONTROL_STATE_SIGN_UP, JX_RM_CHECK_EM_DUPLICATION, "",
                   "TNCSCENE", nullptr, nullptr, false, Unchanged},
        StoredCase{"IdentityChecked", "from_applications", APP_CONTROL_STATE_SIGN_UP, JX_RM_CHECK_REAL_N,
                   "auth-with-device", "", nullptr, kActivated, false,
                   [](Servers::AccountStore& s) { return s.FindUserByLogin(FormManagerTest::kLoginId)->nameChecked; }},
        StoredCase{"SignedOut", "account_verify", APP_CONTROL_STATE_NONE, JX_RM_DEL_AUTHTOKEN, "delete-device", "",
                   nullptr, nullptr, true, Unchanged}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

}}  // namespace VarnekTest
