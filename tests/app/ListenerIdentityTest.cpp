// Who a caller talks to: a request or a message goes only to the program installed for the app
// id it names. A process that binds an app's socket name (run/ is open to every application)
// receives no byte of either, and its answer reaches nobody; the installed program takes its
// name back when it starts. An instance whose name another one took leaves that name at its end.
// A process that listens and then runs the installed program is not the provider either: the
// provider proves itself by the frame it writes as it accepts, and the installed program started
// by hand otherwise than a launch starts it is not the installed program.
#include "AppProcessFixture.h"
#include "MessageSender.h"
#include "WireByHand.h"

#include <Sim/Device.h>
#include <Sim/Launcher.h>
#include <Sim/UnixSocket.h>
#include <Tizen/Io.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace AppTest { namespace {

using namespace Tizen::App;
using VarnekTest::WireByHand::FrameBytes;
using VarnekTest::WireByHand::FrameLength;

// A process of this user that is not the app's installed program (this test) bound at the
// app's socket name. It answers every connection at once, without reading it, as the app
// would answer a token request: an acknowledgement and a result with its own token.
class Squatter {
public:
    explicit Squatter(const std::string& socketPath) {
        __listenFd = Sim::UnixSocket::Listen(socketPath, 16, true);
        if (__listenFd >= 0) __acceptor = std::thread([this] { Run(); });
    }
    ~Squatter() {
        __stop = true;
        if (__acceptor.joinable()) __acceptor.join();
        for (int fd : __connections) ::close(fd);
        if (__listenFd >= 0) ::close(__listenFd);
    }
    bool Listening() const { return __listenFd >= 0; }
    // The bytes that have come on every connection it took, read without waiting.
    std::size_t BytesReceived() {
        std::lock_guard<std::mutex> lock(__mutex);
        for (int fd : __connections) {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                __received += static_cast<std::size_t>(n);
        }
        return __received;
    }

private:
    void Run() {
        const std::string answer =
            FrameBytes(nlohmann::json{{"kind", "ack"}, {"request_id", 1}}) +
            FrameBytes(nlohmann::json{
                {"kind", "result"}, {"result", 0}, {"extra", {{"accessToken", "FAKE-TOKEN-FROM-SQUATTER"}}}});
        while (!__stop) {
            pollfd p{__listenFd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(__listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            (void)!::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            std::lock_guard<std::mutex> lock(__mutex);
            __connections.push_back(fd);
        }
    }

    int __listenFd = -1;
    std::atomic<bool> __stop{false};
    std::thread __acceptor;
    std::mutex __mutex;
    std::vector<int> __connections;
    std::size_t __received = 0;
};

struct SquatterCase {
    const char* name;
    bool providerRuns;  // the provider runs, and the squatter has taken its socket's name from it
};

class ListenerIdentityTest : public AppProcessTest, public ::testing::WithParamInterface<SquatterCase> {};

// A request with a client's secret, sent while a squatter holds the provider's socket name: the
// squatter reads nothing of it and its token reaches nobody; the installed program, started for
// the request, takes its name back and answers.
TEST_P(ListenerIdentityTest, ARequestGoesOnlyToTheInstalledProgram) {
    ::mkdir(device.Path("run").c_str(), 0700);
    if (GetParam().providerRuns) {
        ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "keep"}}, &recorder));
        ASSERT_TRUE(WaitEvent(kProvider, "action=keep"));
    }
    Squatter squatter(device.Path(std::string("run/") + kProvider + ".sock"));
    ASSERT_TRUE(squatter.Listening());

    ASSERT_EQ(E_SUCCESS, Start(kProvider, {{"action", "answer"}, {"client_id", "abc123"}, {"client_secret", "s3cret"}},
                               &recorder));
    ASSERT_TRUE(WaitResponses(1));
    const Response& answer = recorder.responses[0];
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, answer.code);
    EXPECT_EQ(0u, answer.map.count("accessToken")) << "the squatter's answer reached the caller";
    ASSERT_EQ(1u, answer.map.count("pid"));
    EXPECT_TRUE(ProcessRuns(std::stoi(answer.map.at("pid")), TestApp()));
    EXPECT_EQ("s3cret", answer.map.at("client_secret"));
    EXPECT_EQ(0u, squatter.BytesReceived()) << "the squatter read the request";
}

INSTANTIATE_TEST_SUITE_P(Squatters, ListenerIdentityTest,
                         ::testing::Values(SquatterCase{"ProviderNotRunning", false},
                                           SquatterCase{"ProviderRunningItsNameTaken", true}),
                         [](const ::testing::TestParamInfo<SquatterCase>& info) {
                             return std::string(info.param.name);
                         });

using ListenerIdentityMessageTest = AppProcessTest;

// A squatter at an app's socket name that lists the app's port: a message to that port is not
// handed over (its sender hears that the app does not listen), and the squatter reads no byte.
TEST_F(ListenerIdentityMessageTest, AMessageGoesOnlyToTheInstalledProgram) {
    ::mkdir(device.Path("run").c_str(), 0700);
    Squatter squatter(device.Path(std::string("run/") + kProvider + ".sock"));
    ASSERT_TRUE(squatter.Listening());
    std::ofstream(device.Path(std::string("run/") + kProvider + ".ports")) << "VarnekPort\n";

    Tizen::Io::LocalMessagePort* local = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek");
    ASSERT_NE(nullptr, local);
    Tizen::Io::RemoteMessagePort* remote =
        Tizen::Io::MessagePortManager::RequestRemoteMessagePort(kProvider, L"VarnekPort");
    ASSERT_NE(nullptr, remote) << "the ports file lists the port";
    std::unique_ptr<Tizen::Base::Collection::IMap> message(ToMapN({{"State", "SignIn"}}));
    EXPECT_EQ(E_OBJ_NOT_FOUND, remote->SendMessage(local, message.get()));
    Sim::MessageSender::Instance().Finish();  // what was handed over has been written and answered
    EXPECT_EQ(0u, squatter.BytesReceived()) << "the squatter read the message";
}

using ListenerIdentityNameTest = AppProcessTest;

// An instance whose socket name another instance has taken (it bound its own there, and wrote
// its ports) leaves that name and those ports at its end.
TEST_F(ListenerIdentityNameTest, AnInstanceWhoseNameWasTakenLeavesTheNewNameAtItsEnd) {
    ASSERT_NE(nullptr, Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"VarnekPort"));
    const std::string socketPath = device.Path(std::string("run/") + kCaller + ".sock");
    const std::string portsPath = device.Path(std::string("run/") + kCaller + ".ports");
    const int taken = Sim::UnixSocket::Listen(socketPath, 4, false);
    ASSERT_NE(-1, taken);
    std::ofstream(portsPath) << "NewPort\n";
    struct stat bound {};
    ASSERT_EQ(0, ::stat(socketPath.c_str(), &bound));

    Sim::StopAppEndpoint();
    struct stat after {};
    EXPECT_EQ(0, ::stat(socketPath.c_str(), &after)) << "the new instance's name was removed";
    EXPECT_EQ(bound.st_ino, after.st_ino);
    std::ifstream ports(portsPath);
    std::string line;
    EXPECT_TRUE(std::getline(ports, line) && line == "NewPort") << "the new instance's ports were removed";
    ::close(taken);
}

// A process of this user that takes an app's socket name through a child: the child calls
// listen() on the socket this process bound, then runs the app's installed program (on another
// device folder, so that it serves nobody here) and is stopped, while this process accepts every
// connection. It speaks the wire as a provider: a provider frame as it accepts, then, once a whole
// frame has come, an acknowledgement and a result with its own token. What it reads is counted.
class ListenThenExec {
public:
    ListenThenExec(const std::string& socketPath, const std::string& otherDevice) {
        __listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = VarnekTest::WireByHand::Address(socketPath);
        ::unlink(socketPath.c_str());
        if (__listenFd < 0 || ::bind(__listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
        // Everything the child uses is made before the fork.
        const std::string program = TestApp();
        std::vector<std::string> env = {"VARNEK_DEVICE=" + otherDevice, std::string("VARNEK_APP_ID=") + kProvider,
                                        "PATH=/usr/bin:/bin"};
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        int execPipe[2];
        if (::pipe2(execPipe, O_CLOEXEC) != 0) return;
        __child = ::fork();
        if (__child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (::listen(__listenFd, 16) != 0) ::_exit(2);
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(3);
        }
        ::close(execPipe[1]);
        char byte;
        const bool execed = __child > 0 && ::read(execPipe[0], &byte, 1) == 0;  // end of file: the exec
        ::close(execPipe[0]);
        int status = 0;
        __ready = execed && ::kill(__child, SIGSTOP) == 0 && ::waitpid(__child, &status, WUNTRACED) == __child &&
                  WIFSTOPPED(status);
        if (__ready) __acceptor = std::thread([this] { Run(); });
    }
    ~ListenThenExec() {
        __stop = true;
        if (__acceptor.joinable()) __acceptor.join();
        for (const auto& connection : __connections) ::close(connection.first);
        if (__listenFd >= 0) ::close(__listenFd);
        if (__child > 0) {
            ::kill(__child, SIGKILL);
            ::waitpid(__child, nullptr, 0);
        }
    }
    // The child runs the installed program, stopped, and this process accepts.
    bool Ready() const { return __ready; }
    pid_t Child() const { return __child; }
    std::size_t BytesReceived() {
        std::lock_guard<std::mutex> lock(__mutex);
        return __received;
    }

private:
    void Run() {
        const std::string proof = FrameBytes(nlohmann::json{{"kind", "provider"}, {"app_id", kProvider}});
        const std::string answer =
            FrameBytes(nlohmann::json{{"kind", "ack"}, {"request_id", 1}}) +
            FrameBytes(nlohmann::json{
                {"kind", "result"}, {"result", 0}, {"extra", {{"accessToken", "FAKE-TOKEN-FROM-SQUATTER"}}}});
        std::vector<pollfd> polled;
        while (!__stop) {
            polled.assign(1, pollfd{__listenFd, POLLIN, 0});
            for (const auto& connection : __connections) polled.push_back({connection.first, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), 20) <= 0) continue;
            if ((polled[0].revents & POLLIN) != 0) {
                const int fd = ::accept4(__listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    (void)!::send(fd, proof.data(), proof.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    __connections[fd];
                }
            }
            for (std::size_t i = 1; i < polled.size(); ++i) {
                if (polled[i].revents == 0) continue;
                std::string& data = __connections[polled[i].fd];
                char buffer[4096];
                const ssize_t n = ::recv(polled[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n == 0) {  // the other side has gone
                    ::close(polled[i].fd);
                    __connections.erase(polled[i].fd);
                }
                if (n <= 0) continue;
                {
                    std::lock_guard<std::mutex> lock(__mutex);
                    __received += static_cast<std::size_t>(n);
                }
                const bool incomplete = data.size() < 4 || data.size() - 4 < FrameLength(data);
                data.append(buffer, static_cast<std::size_t>(n));
                if (incomplete && data.size() >= 4 && data.size() - 4 >= FrameLength(data))  // now whole
                    (void)!::send(polled[i].fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
    }

    int __listenFd = -1;
    pid_t __child = -1;
    bool __ready = false;
    std::atomic<bool> __stop{false};
    std::thread __acceptor;
    std::mutex __mutex;
    std::map<int, std::string> __connections;  // what came on each, until its frame is whole
    std::size_t __received = 0;
};

struct ListenThenExecCase {
    const char* name;
    bool message;  // a message-port message, else a request with a client's secret
};

class ListenThenExecTest : public AppProcessTest, public ::testing::WithParamInterface<ListenThenExecCase> {};

// The process that accepts at the app's socket is not the one that listened: the child that
// listened runs the installed program, but the frame written as the connection is accepted is
// this process's. A request goes to the installed program, started for it (which takes its
// name back), and a message is not written: the squatter reads no byte of either.
TEST_P(ListenThenExecTest, NothingReachesAProcessWhoseChildListenedAndRanTheInstalledProgram) {
    ::mkdir(device.Path("run").c_str(), 0700);
    const std::string otherDevice = device.Path("other-device");
    ASSERT_TRUE(Sim::Device::Create(otherDevice));
    ListenThenExec squatter(device.Path(std::string("run/") + kProvider + ".sock"), otherDevice);
    ASSERT_TRUE(squatter.Ready());
    ASSERT_TRUE(ProcessRuns(squatter.Child(), TestApp())) << "the child that listened runs the installed program";

    if (GetParam().message) {
        std::ofstream(device.Path(std::string("run/") + kProvider + ".ports")) << "VarnekPort\n";
        Tizen::Io::LocalMessagePort* local = Tizen::Io::MessagePortManager::RequestLocalMessagePort(L"Varnek");
        ASSERT_NE(nullptr, local);
        Tizen::Io::RemoteMessagePort* remote =
            Tizen::Io::MessagePortManager::RequestRemoteMessagePort(kProvider, L"VarnekPort");
        ASSERT_NE(nullptr, remote);
        std::unique_ptr<Tizen::Base::Collection::IMap> message(ToMapN({{"State", "SignIn"}}));
        remote->SendMessage(local, message.get());
        Sim::MessageSender::Instance().Finish();  // what was handed over has been written and answered
    } else {
        EXPECT_EQ(
            E_SUCCESS,
            Start(kProvider, {{"action", "answer"}, {"client_id", "abc123"}, {"client_secret", "s3cret"}}, &recorder));
        if (WaitResponses(1)) {
            const Response& answer = recorder.responses[0];
            EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, answer.code);
            EXPECT_EQ(0u, answer.map.count("accessToken")) << "the squatter's answer reached the caller";
            ASSERT_EQ(1u, answer.map.count("pid"));
            const int pid = std::stoi(answer.map.at("pid"));
            EXPECT_NE(squatter.Child(), pid);
            EXPECT_TRUE(ProcessRuns(pid, TestApp()));
            EXPECT_EQ("s3cret", answer.map.at("client_secret"));
        } else {
            ADD_FAILURE() << "no answer";
        }
    }
    EXPECT_EQ(0u, squatter.BytesReceived()) << "the squatter read the " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Squatters, ListenThenExecTest,
                         ::testing::Values(ListenThenExecCase{"request", false}, ListenThenExecCase{"message", true}),
                         [](const ::testing::TestParamInfo<ListenThenExecCase>& info) {
                             return std::string(info.param.name);
                         });

// How a case starts the app's installed program by hand: on which device, its environment a
// launch's but for one change (a name added, or a launch's name given another value).
enum class Root { kDevice, kDeviceThroughALink, kDeviceWhoseRunFolderIsALink };
struct HandStartedCase {
    const char* name;
    Root root;
    const char* variable;           // NAME=value, in place of the launch's NAME or added ("": none)
    bool served;                    // it serves a caller of this device
    const char* appId = kProvider;  // the app it is started as (installed with the test app)
    bool listed = false;            // the test app is listed among the UI driver's clients
};

class HandStartedProgramTest : public AppProcessTest, public ::testing::WithParamInterface<HandStartedCase> {
protected:
    // The device folder the case's program is told (VARNEK_DEVICE).
    std::string CaseRoot() {
        switch (GetParam().root) {
            case Root::kDeviceThroughALink: {
                const std::string link = device.Path("device-link");
                return ::symlink(device.Root().c_str(), link.c_str()) == 0 ? link : std::string();
            }
            case Root::kDeviceWhoseRunFolderIsALink: {
                const std::string other = device.Path("other-device");
                const bool made = Sim::Device::Create(other) &&
                                  (::rmdir((other + "/run").c_str()) == 0 || errno == ENOENT) &&
                                  ::symlink(device.Path("run").c_str(), (other + "/run").c_str()) == 0;
                return made ? other : std::string();
            }
            case Root::kDevice: break;
        }
        return Sim::Device::Root();  // as this process names it
    }
    // Waits until text is in the file at path (another process writes it).
    static bool WaitText(const std::string& path, const std::string& text) {
        for (int waited = 0; waited < 20000; ++waited) {
            std::ifstream in(path);
            if (std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()).find(text) !=
                std::string::npos)
                return true;
            ::usleep(1000);
        }
        return false;
    }
};

// Another application starts the app's installed program by hand, with the environment a launch
// gives but for one change: a loader variable (a library preloaded, or libraries looked up in
// a folder of its own first), a variable that loads code or steers the network (an OpenSSL
// configuration, a TLS key log, a proxy), or another device (this one through a link, or one
// whose run/ leads into this one's). It is not the installed program as the platform starts it:
// a caller's request (a client's secret in it) goes to the installed program started for it,
// which takes its name back; the program started by hand takes no request, and where run/ is a
// link it does not listen. Started with exactly a launch's environment, it is the program. A
// program listed among the UI driver's clients (the device tool) passes as the program of an app
// installed with its executable whatever its environment, but never as one of the package's own
// programs.
TEST_P(HandStartedProgramTest, TheInstalledProgramStartedByHandServesOnlyAsALaunchStartsIt) {
    const std::string appId = GetParam().appId;
    if (GetParam().listed) ASSERT_TRUE(Sim::Device::AddUiDriverClient(TestApp()));
    const std::string socketPath = device.Path("run/" + appId + ".sock");
    const std::string dataFolder = device.Path("opt/apps/vtest/data");
    const std::string libraries = device.Path("libraries");
    const std::string log = device.Path("by-hand.log");
    ::mkdir(device.Path("run").c_str(), 0700);
    ::mkdir(device.Path("opt/apps/vtest").c_str(), 0755);
    ::mkdir(dataFolder.c_str(), 0755);
    ::mkdir(libraries.c_str(), 0755);
    const std::string root = CaseRoot();
    ASSERT_FALSE(root.empty()) << "the case's device";
    // Everything the child uses is made before the fork. In a sanitized build the sanitizer's
    // runtime would refuse a library preloaded ahead of it; it is told not to.
    const std::string program = TestApp();
    std::string variable = GetParam().variable;
    if (variable.compare(0, 16, "LD_LIBRARY_PATH=") == 0) variable += libraries;
    if (variable.compare(0, 14, "SSLKEYLOGFILE=") == 0) variable += device.Path("keys.log");
    std::vector<std::string> env = LaunchEnvironmentWith(root, appId, variable);
    if (variable.compare(0, 11, "LD_PRELOAD=") == 0) {
        std::string asan = "verify_asan_link_order=0";
        if (const char* value = std::getenv("ASAN_OPTIONS")) asan = std::string(value) + ":" + asan;
        env = LaunchEnvironmentWith(root, appId, "ASAN_OPTIONS=" + asan);
        env.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const pid_t started = ::fork();
    ASSERT_NE(-1, started);
    if (started == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(null, 1);
        ::dup2(logFd >= 0 ? logFd : null, 2);
        for (int fd = 3; fd <= 4; ++fd) ::dup2(null, fd);  // no launch's ready pipe or request here
        if (::chdir(dataFolder.c_str()) != 0) ::_exit(2);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(3);
    }
    struct Ender {
        pid_t pid;
        ~Ender() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } ender{started};
    if (GetParam().root == Root::kDeviceWhoseRunFolderIsALink) {
        ASSERT_TRUE(WaitText(log, "cannot listen at")) << "the program started by hand listens where run/ is a link";
        EXPECT_NE(started, VarnekTest::WireByHand::ListenerPid(socketPath));
    } else {
        // Another process's socket: looked at again every millisecond.
        bool listening = false;
        for (int waited = 0; waited < 20000 && !listening; ++waited) {
            listening = VarnekTest::WireByHand::ListenerPid(socketPath) == started;
            if (!listening) ::usleep(1000);
        }
        ASSERT_TRUE(listening) << "the program started by hand listens at the app's socket";
    }

    ASSERT_EQ(E_SUCCESS,
              Start(appId, {{"action", "answer"}, {"client_id", "abc123"}, {"client_secret", "s3cret"}}, &recorder));
    ASSERT_TRUE(WaitResponses(1));
    const Response& answer = recorder.responses[0];
    EXPECT_EQ(APP_CTRL_RESULT_SUCCEEDED, answer.code);
    ASSERT_EQ(1u, answer.map.count("pid"));
    const int pid = std::stoi(answer.map.at("pid"));
    EXPECT_EQ(GetParam().served, started == pid) << "the program started with " << GetParam().name;
    EXPECT_TRUE(ProcessRuns(pid, TestApp()));
    EXPECT_EQ("s3cret", answer.map.at("client_secret"));
    if (GetParam().served) return;
    for (const Event& e : Events(appId))
        EXPECT_FALSE(e.pid == started && e.text.find("action=answer") != std::string::npos)
            << "the program started with " << GetParam().name << " took: " << e.text;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, HandStartedProgramTest,
    ::testing::Values(HandStartedCase{"Preload", Root::kDevice, "LD_PRELOAD=libm.so.6", false},
                      HandStartedCase{"LibraryPath", Root::kDevice, "LD_LIBRARY_PATH=", false},
                      HandStartedCase{"OpenSslConfiguration", Root::kDevice, "OPENSSL_CONF=/dev/null", false},
                      HandStartedCase{"KeyLog", Root::kDevice, "SSLKEYLOGFILE=", false},
                      HandStartedCase{"Proxy", Root::kDevice, "https_proxy=http://127.0.0.1:9", false},
                      HandStartedCase{"AnotherProgramPath", Root::kDevice, "PATH=/tmp:/usr/bin:/bin", false},
                      HandStartedCase{"DeviceThroughALink", Root::kDeviceThroughALink, "", false},
                      HandStartedCase{"RunFolderALink", Root::kDeviceWhoseRunFolderIsALink, "", false},
                      HandStartedCase{"AsALaunch", Root::kDevice, "", true},
                      HandStartedCase{"ListedAsADriverClient", Root::kDevice, "https_proxy=http://127.0.0.1:9", true,
                                      kProvider, true},
                      HandStartedCase{"ListedAsADriverClientAsThePackagesService", Root::kDevice,
                                      "https_proxy=http://127.0.0.1:9", false, Sim::kServiceAppId, true}),
    [](const ::testing::TestParamInfo<HandStartedCase>& info) { return std::string(info.param.name); });

}}  // namespace AppTest
