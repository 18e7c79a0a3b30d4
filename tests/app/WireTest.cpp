// The app wire's frame reader against nesting: every walk of a frame (copies, comparisons,
// the NUL check) recurses, so the reader refuses frames that nest deeper than kMaxDepth
// before parsing them, and tells its caller why. A provider's frame proves the app it names.
#include "TempFolder.h"
#include "Wire.h"

#include <Sim/UnixSocket.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Nested(int depth, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 == 0 ? "[" : "{\"k\":";
    text += inner.empty() ? "1" : inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 == 0 ? "]" : "}";
    return text;
}

// Sends body as one frame over a socket pair and reads it back with the wire's reader.
bool Read(const std::string& body, nlohmann::json& frame, bool& tooDeep) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
    const auto n = static_cast<std::uint32_t>(body.size());
    const std::string data = std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                         static_cast<char>(n >> 8), static_cast<char>(n)} +
                             body;
    std::thread writer([&] {
        ::send(pair[0], data.data(), data.size(), MSG_NOSIGNAL);
        ::shutdown(pair[0], SHUT_WR);
    });
    const bool read = Sim::Wire::ReadFrame(pair[1], frame, 10000, &tooDeep);
    writer.join();
    ::close(pair[0]);
    ::close(pair[1]);
    return read;
}

TEST(WireTest, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    } const cases[] = {
        {"{}", 1, true},
        {"[[]]", 1, false},
        {R"({"a": [1, {"b": 2}], "c": {}})", 3, true},
        {R"({"a": [1, {"b": 2}], "c": {}})", 2, false},
        {R"({"a": "[[[[{{{{"})", 1, true},           // brackets in a string
        {R"({"a": "\"[[[[", "b": "\\"})", 1, true},  // escaped quotes and backslashes
        {R"({"a": "\\", "b": [[[]]]})", 3, false},   // a string ending in a backslash
        {"]]]]" + Nested(2), 2, true},               // not JSON: the parser refuses it
        {Nested(64), 64, true},
        {Nested(65), 64, false},
        {Nested(100000), 64, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.within, Sim::Wire::NestsWithin(c.text, c.limit)) << c.text.substr(0, 60) << " limit " << c.limit;
}

TEST(WireTest, ReaderRefusesFramesNestedDeeperThanTheLimitAndSaysSo) {
    for (const int depth : {1, Sim::Wire::kMaxDepth}) {
        nlohmann::json frame;
        bool tooDeep = true;
        EXPECT_TRUE(Read(Nested(depth), frame, tooDeep)) << depth;
        EXPECT_FALSE(tooDeep) << depth;
        EXPECT_EQ(nlohmann::json::parse(Nested(depth)), frame) << depth;
    }
    // 100,000 levels (200 KB) used to reach the program and overflow its stack.
    for (const int depth : {Sim::Wire::kMaxDepth + 1, 100000}) {
        nlohmann::json frame;
        bool tooDeep = false;
        EXPECT_FALSE(Read(Nested(depth), frame, tooDeep)) << depth;
        EXPECT_TRUE(tooDeep) << depth;
    }
    // Text that is not JSON is refused as before, not as too deep.
    nlohmann::json frame;
    bool tooDeep = true;
    EXPECT_FALSE(Read("{\"kind\":", frame, tooDeep));
    EXPECT_FALSE(tooDeep);
}

// A listener that runs the program and writes the provider frame of another app (as an instance
// of that app would, its socket renamed onto this app's name) is no provider of the app asked
// for: the caller's connection is closed, nothing written, and the wait was no silence.
TEST(WireTest, AProviderFrameProvesOnlyTheAppItNames) {
    const VarnekTest::TempFolder made("varnek-wire-");
    ASSERT_TRUE(made.Made());
    const std::string path = made.Path() + "/varnek.test.Provider.sock";
    const int listenFd = Sim::UnixSocket::Listen(path, 4, false);
    ASSERT_GE(listenFd, 0);
    std::thread provider([listenFd] {
        for (int i = 0; i < 2; ++i) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            Sim::Wire::WriteFrame(fd, Sim::Wire::ProviderFrame("varnek.test.Other"));
            ::shutdown(fd, SHUT_WR);
            char byte;
            const bool wrote = ::recv(fd, &byte, 1, 0) > 0;  // the end of the caller's connection
            ::close(fd);
            if (wrote) ADD_FAILURE() << "the caller wrote to a provider of another app";
        }
    });
    for (const char* appId : {"varnek.test.Other", "varnek.test.Provider"}) {
        pid_t writer = 0;
        bool listening = false, silent = true;
        const int fd = Sim::Wire::ConnectProvider(path, appId, {"/proc/self/exe"}, 10000, writer, listening, silent);
        EXPECT_TRUE(listening) << appId;
        EXPECT_FALSE(silent) << appId;
        EXPECT_EQ(std::string(appId) == "varnek.test.Other", fd >= 0) << appId;
        if (fd >= 0) ::close(fd);
    }
    provider.join();
    ::close(listenFd);
}

}  // namespace
