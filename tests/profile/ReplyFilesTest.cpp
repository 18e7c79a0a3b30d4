// The server replies the programs write into the package's data folder, on the roads of a
// signed-in user: another application's token request, the account list, the sign-in for an
// access token and the password check in front of the profile, the profile and its save, the
// end of Varnek and the sign-out. A reply is removed once it has been read (the profile keeps
// the user's record in memory for as long as it shows it); none is left once the programs have
// ended, and one that a killed run left behind goes at the next start.
#include "ProfileFlow.h"

#include "CVKAccountDetailFrontForm.h"
#include "CVKProfileCheckPassForm.h"
#include "CVKProfileForm.h"

#include <Sim/EventLoop.h>
#include <Tizen/App/AppControlIds.h>
#include <Tizen/Ui/UiTypes.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VarnekTest { namespace {

using nlohmann::json;

// Every reply file of the two programs: Varnek's, one a request kind, and VarnekService's.
const char* const kReplyFiles[] = {
    "Authentication.json",
    "AUTHWITHUSERDEVICE.json",
    "DelAuthentication.json",
    "TnCMandatory.xml",
    "TnCContents.xml",
    "SignUpField.xml",
    "ConfirmPass.xml",
    "SignUPDevice.xml",
    "UserInfo.xml",
    "EmailDomain.xml",
    "CountryList.xml",
    "ModifyUserInfo.xml",
    "RealName.xml",
    "Countryzone.xml",
    "RegUserDevice.txt",
    "SpecialTermsList.xml",
    "Changepassword.xml",
    "CheckEmailDuplication.xml",
    "Result.xml",
    "Result.json",
};

class ReplyFilesTest : public ProfileFlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProfileFlowTest::SetUp();
        if (HasFatalFailure()) return;
        SetScreenWidth(GetParam());
    }
    // The names of the reply files there are now (in the instances' reply folders or the data
    // folder itself), sorted.
    std::vector<std::string> RepliesLeft() const {
        std::vector<std::string> left;
        for (const char* name : kReplyFiles) {
            if (device.ReplyFileExists(name)) left.push_back(name);
        }
        std::sort(left.begin(), left.end());
        return left;
    }
    using Files = std::vector<std::string>;
    // The reply files once a program that has ended has also finished its end: its socket's name
    // goes before its last clean-up, so this looks again until the folders hold what is expected
    // (or 10 s have passed).
    Files RepliesLeftAtTheEnd(const Files& expected) {
        for (int waited = 0; waited < 10000 && RepliesLeft() != expected; waited += 20) {
            Sim::EventLoop::Main().RunFor(20);
        }
        return RepliesLeft();
    }
    // The instances' reply folders once the programs have ended (looked at again, as above).
    Files ReplyFoldersAtTheEnd() {
        for (int waited = 0; waited < 10000 && !device.ReplyFolders().empty(); waited += 20) {
            Sim::EventLoop::Main().RunFor(20);
        }
        return device.ReplyFolders();
    }
};

TEST_P(ReplyFilesTest, EachReplyGoesOnceReadAndNoneStaysAfterThePrograms) {
    SignIn(DefaultUser(), /*withOwnToken=*/false);

    // Another application asks for its token twice: the service's checklist and token replies,
    // then (with the token it stored) its checklist's alone.
    for (int i = 0; i < 2; ++i) {
        Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7client1"}, {"client_secret", "s3cret"}});
        const AppAnswer token = WaitAnswer(30000);
        ASSERT_TRUE(token.arrived);
        ASSERT_EQ(0, token.result) << token.Get("errorMessage");
        ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
        EXPECT_EQ(Files(), RepliesLeftAtTheEnd(Files())) << "after the service's answer " << i + 1;
    }

    // The account list (its checklist), then the password check: Varnek signs in for an access
    // token first, then confirms the password and fetches the record and the field list.
    servers.ClearRequests();
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    EXPECT_EQ(Files(), RepliesLeft()) << "on the password check";
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    json screen = SettledScreen();
    ASSERT_TRUE(Received("sign-in")) << "the road did not sign in for an access token";
    // Only the field list the screen builds its rows from (it names nobody) stays while it shows.
    EXPECT_EQ(Files({"SignUpField.xml"}), RepliesLeft()) << "on the profile";
    EXPECT_EQ("Jane", FieldOf(screen, "givenName", "text"));
    EXPECT_EQ("1 High Street", FieldOf(screen, "streetText", "text"));

    // The save sends the record the screen read, the edited name in it.
    ASSERT_TRUE(Type("givenName", "Janet"));
    ASSERT_TRUE(TapAction(CVKProfileForm::ACTION_ID_SAVE));
    ASSERT_TRUE(WaitRequests("modify-user-info")) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE"));
    const std::string body = servers.Requests("modify-user-info")[0].body;
    EXPECT_NE(std::string::npos, body.find("<givenName>Janet</givenName>")) << body;
    EXPECT_NE(std::string::npos, body.find("<streetText>1 High Street</streetText>")) << body;
    SettledScreen();
    EXPECT_EQ(Files({"SignUpField.xml"}), RepliesLeft()) << "after the save";

    // Back on the list: Varnek answers its caller and ends.
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    EXPECT_EQ(Files(), RepliesLeftAtTheEnd(Files())) << "after Varnek's end";

    // The sign-out, handed to the service.
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    ASSERT_TRUE(TapAction(CVKAccountDetailFrontForm::ACTION_ID_SIGN_OUT));
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    ASSERT_TRUE(Received("delete-device"));
    EXPECT_EQ(Files(), RepliesLeftAtTheEnd(Files())) << "after the sign-out";
    EXPECT_EQ(Files(), ReplyFoldersAtTheEnd()) << "an instance's reply folder outlives it";
}

// Where no reply folder can be made (a file planted at its name) the replies are files of the
// data folder itself: none stays there after Varnek's end either.
TEST_P(ReplyFilesTest, WithoutAReplyFolderNoneStaysInTheDataFolderAfterVarnek) {
    SignIn(DefaultUser(), /*withOwnToken=*/false);
    const std::string folder = device.DataPath() + "Replies";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";

    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    SettledScreen();
    EXPECT_TRUE(std::filesystem::is_regular_file(device.DataPath() + "SignUpField.xml"))
        << "the field list is not in the data folder itself";

    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILSCENE")) << LastScreen().dump(1);
    ASSERT_TRUE(Back());
    ASSERT_TRUE(WaitProgramEnded(kUiApp)) << ProgramLog(kUiApp);
    EXPECT_EQ(Files(), RepliesLeftAtTheEnd(Files())) << "after Varnek's end";
}

// Varnek killed while the profile shows, after every reply of the road was read; and replies a
// run killed between a reply's write and its read would leave in its reply folder (the user's
// record, tokens, the service's checklist), and an earlier version in the data folder itself. The
// next start of each program removes what is left of it.
TEST_P(ReplyFilesTest, RepliesAKilledRunLeftGoAtTheNextStart) {
    SignIn(DefaultUser(), /*withOwnToken=*/false);
    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1);
    SettledScreen();
    const int pid = Ui({{"cmd", "ping"}}).value("pid", 0);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(0, ::kill(pid, SIGKILL));
    ASSERT_TRUE(WaitProgramEnded(kUiApp));
    EXPECT_EQ(Files({"SignUpField.xml"}), RepliesLeft()) << "after the kill";

    const std::string data = device.DataPath();
    const std::vector<std::string> killed = device.ReplyFolders();
    ASSERT_EQ(1u, killed.size()) << "the killed Varnek's reply folder";
    const std::string service = data + "Replies/VarnekService-1/";  // a service killed as it read
    ASSERT_TRUE(std::filesystem::create_directories(service));
    for (const std::string& folder : {killed[0], data}) {
        std::ofstream(folder + "UserInfo.xml")
            << "<UserVO><givenName>Jane</givenName><userID>" << userId << "</userID></UserVO>";
        std::ofstream(folder + "Authentication.json") << "{\"access_token\":\"left\",\"userauth_token\":\"left\"}";
        std::ofstream(folder + "TnCMandatory.xml") << "<userID>" << userId << "</userID>";
    }
    for (const std::string& folder : {service, data}) {
        std::ofstream(folder + "Result.xml") << "<userID>" << userId << "</userID>";
        std::ofstream(folder + "Result.json") << "{\"access_token\":\"left\"}";
    }

    // Varnek starts again on the account's front page (no request of its own).
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    EXPECT_EQ(Files({"Result.json", "Result.xml"}), RepliesLeft()) << "after Varnek's start";
    EXPECT_FALSE(std::filesystem::exists(killed[0])) << "the killed Varnek's reply folder";

    // VarnekService starts for a request it refuses at once (no server request of its own).
    Send(kServiceApp, Tizen::App::OPERATION_VIEW_UTF8, {{"client_id", "c7"}, {"client_secret", "s3cret"}});
    const AppAnswer refused = WaitAnswer(30000);
    ASSERT_TRUE(refused.arrived);
    EXPECT_EQ(1, refused.result);
    ASSERT_TRUE(WaitProgramEnded(kServiceApp)) << ProgramLog(kServiceApp);
    EXPECT_EQ(Files(), RepliesLeftAtTheEnd(Files())) << "after the service's start";
    EXPECT_FALSE(std::filesystem::exists(service)) << "the killed service's reply folder";
}

// Two instances of Varnek at once: A shows the account's front page, held (stopped), when another
// application removes its socket's name, so the next launch starts B. A goes on, finds its name
// gone and ends while B's password check is at the servers: the reply B then receives is B's own
// (the servers say "true"), and the profile opens.
TEST_P(ReplyFilesTest, AVarnekThatEndsLeavesTheNextInstanceItsReply) {
    SignIn(DefaultUser(), /*withOwnToken=*/false);
    LaunchAccountDetailFront();
    ASSERT_TRUE(WaitScene("ACCOUNTDETAILFRONTSCENE")) << LastScreen().dump(1);
    const int first = Ui({{"cmd", "ping"}}).value("pid", 0);
    ASSERT_GT(first, 0);
    ASSERT_EQ(0, ::kill(first, SIGSTOP));
    struct Resumed {
        int pid;
        ~Resumed() { ::kill(pid, SIGCONT); }  // also when the test stops half-way
    } resumed{first};
    ASSERT_EQ(0, ::unlink(device.Path(std::string("run/") + kUiApp + ".sock").c_str()));

    ASSERT_NO_FATAL_FAILURE(OpenPasswordCheck());
    ASSERT_NE(first, Ui({{"cmd", "ping"}}).value("pid", 0)) << "B is another instance";
    ASSERT_TRUE(Type("PasswordEditField", kPassword));
    Hold("confirm-password");
    ASSERT_TRUE(TapAction(CVKProfileCheckPassForm::ACTION_ID_OK));
    ASSERT_TRUE(WaitRequests("confirm-password"));
    ASSERT_EQ(0, ::kill(first, SIGCONT));
    ASSERT_TRUE(Sim::EventLoop::Main().RunUntil([first] { return ::kill(first, 0) != 0; }, 20000)) << "A has not ended";
    servers.ReleaseDelayed();
    ASSERT_TRUE(WaitScene("PROFILESCENE")) << LastScreen().dump(1) << ProgramLog(kUiApp);
}

INSTANTIATE_TEST_SUITE_P(Width, ReplyFilesTest, ::testing::Values(480, 720),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}}  // namespace VarnekTest
