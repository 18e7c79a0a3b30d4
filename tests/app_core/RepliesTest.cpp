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
#include <Tizen/Base/Collection/ArrayList.h>

#include <gtest/gtest.h>

namespace VarnekTest { namespace {

using Tizen::Base::String;

std::string Text(const wchar_t* pId) { return CJXUtil::GetLocalLanguage(pId).ToUtf8(); }

struct ReplyCase {
    const char* name;
    EJXRequestMethodType event;
    const char* urlPart;  // the request the scripted answer replaces
    const char* body;     // its body (HTTP 200)
    const wchar_t* popupId;
    const char* notSent;  // a request kind the road must not reach
};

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
        CJXUtil::GetInstance()->AesEncrypt(pRepository->GetAccessToken(), encrypted);
        CJXUtil::GetInstance()->RegistrySetValue(L"JXRegistry.ini", String(kClientId), L"access_token", encrypted);
    }
    Sim::HttpScriptedAnswer answer;
    answer.body = c.body;
    Sim::ScriptHttpAnswer(c.urlPart, answer);
    Tizen::Base::Collection::ArrayList list(Tizen::Base::Collection::SingleObjectDeleter);
    list.Construct();
    list.Add(new String(L"loginId:new@example.com"));
    list.Add(new String(L"password:Passw0rd!"));
    list.Add(new String(L"givenName:Ann"));
    list.Add(new String(L"familyName:Lee"));
    list.Add(new String(L"birthDate:19800101"));
    Post(c.event, &list);
    const std::string popup = Text(c.popupId);
    ASSERT_TRUE(RunUntil([&] { return PopupText() == popup; })) << PopupText();
    Settle();
    EXPECT_EQ(popup, PopupText());
    if (*c.notSent != '\0') {
        EXPECT_TRUE(servers->Requests(c.notSent).empty());
    }
    EXPECT_FALSE(Sim::LogContains("GoForward "));
}

const wchar_t* const kFailed = L"IDS_QELMAC_POP_PROCESSING_FAILED";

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
        Request({{"service_category", "from_applications"}});
        Sim::HttpScriptedAnswer answer;
        answer.body = "<html><body>Service temporarily unavailable</body></html>";
        Sim::ScriptHttpAnswer("/profile/user/user/requestTncMandatory", answer);
        Post(kind);
        const std::string failed = Text(kFailed);
        EXPECT_TRUE(RunUntil([&] { return PopupText() == failed; })) << "the reader found no checklist: " << PopupText();
        Settle();
        EXPECT_EQ(failed, PopupText());
        for (const auto& line : Sim::CapturedLog()) {
            if (line.message == "[VKApp][VKFM] Complete JX_RM_TNC") return true;
        }
        return false;
    }
};

TEST_F(ChecklistReplyTest, FirstChecklistReplyIsLoggedAsComplete) { EXPECT_TRUE(LoggedComplete(JX_RM_TNC)); }

TEST_F(ChecklistReplyTest, UpdatedChecklistReplyIsNot) { EXPECT_FALSE(LoggedComplete(JX_RM_TNC_UPDATE)); }

TEST_F(RepliesTest, RequestThatCannotBeSubmittedShowsTheNetworkError) {
    Request({{"service_category", "from_applications"}});
    Sim::InjectFailure("HttpTransaction::Submit", E_SYSTEM);
    Post(JX_RM_TNC);
    const std::string networkError = Text(L"IDS_QELMAC_COM_POP_NETWORK_ERROR");
    ASSERT_TRUE(RunUntil([&] { return PopupText() == networkError; })) << PopupText();
    EXPECT_FALSE(CVKFormManager::GetInstance()->IsRequestRunning());
    EXPECT_TRUE(servers->Requests().empty());
}

}}  // namespace VarnekTest
