/*
 * Frames messages on stream sockets as a four-byte big-endian length followed by compact JSON, and
 * converts between JSON objects and string maps. ReadFrame and ReadFrameOf share one reader. It
 * waits against a monotonic millisecond deadline, checks the length against a cap before reading
 * the body in chunks, and can require every byte to come from one process. ConnectProvider accepts
 * a peer only when an expected program listens and its first frame names the expected app. Nesting
 * depth is checked before any body is parsed.
 */
#include "Wire.h"

#include <Sim/PeerProcess.h>
#include <Sim/UnixSocket.h>

#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/String.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

namespace Sim {

using Tizen::Base::String;
using namespace Tizen::Base::Collection;

namespace {

// Waits until fd is readable or deadline passes; false on time-out or error.
bool WaitReadable(int fd, std::int64_t deadlineMs, bool unlimited) {
    // The time left is worked out again on each pass, so a poll woken by a signal waits only for
    // what remains; when unlimited, poll is given -1 and waits without end.
    for (;;) {
        int wait = -1;
        if (!unlimited) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            const std::int64_t now = ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
            if (now >= deadlineMs) return false;
            // For example, a deadline of 5000 ms with now at 4990 gives a 10 ms poll.
            wait = static_cast<int>(deadlineMs - now);
        }
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, wait);
        if (n > 0) return true;
        // A poll that times out returns 0 and loops back, and then fails at the deadline check.
        if (n < 0 && errno != EINTR) return false;
    }
}

// Reads n bytes; with pWriter, every one of them from one process (*pWriter: 0 until the first
// byte has come, then that byte's writer).
bool ReadExactly(int fd, char* buf, std::size_t n, std::int64_t deadlineMs, bool unlimited, pid_t* pWriter = nullptr) {
    std::size_t got = 0;
    while (got < n) {
        if (!WaitReadable(fd, deadlineMs, unlimited)) return false;
        pid_t from = 0;
        const ssize_t r = pWriter != nullptr ? UnixSocket::Receive(fd, buf + got, n - got, 0, from)
                                             : ::recv(fd, buf + got, n - got, 0);
        if (r > 0 && pWriter != nullptr) {
            // A chunk with no sender pid, or from a process other than the earlier bytes, fails
            // the whole read.
            if (from <= 0 || (*pWriter > 0 && from != *pWriter)) return false;
            *pWriter = from;
        }
        // A return of 0 means the peer closed the stream before n bytes had come.
        if (r == 0) return false;
        if (r < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        got += static_cast<std::size_t>(r);
    }
    return true;
}
}  // namespace

std::string Wire::RunDir(const std::string& root) { return root + "/run"; }

std::string Wire::SocketPath(const std::string& root, const std::string& appId) {
    return RunDir(root) + "/" + appId + ".sock";
}

std::string Wire::PortsPath(const std::string& root, const std::string& appId) {
    return RunDir(root) + "/" + appId + ".ports";
}

// Refused: an empty name, "." or "..", any '/' or NUL, and names of 200 bytes or more.
bool Wire::IsSafeName(const std::string& appId) {
    return !appId.empty() && appId != "." && appId != ".." && appId.find('/') == std::string::npos &&
           appId.find('\0') == std::string::npos && appId.size() < 200;
}

int Wire::Connect(const std::string& path) { return UnixSocket::Connect(path); }

int Wire::Listen(const std::string& path, struct stat* pBound) { return UnixSocket::Listen(path, 64, false, pBound); }

bool Wire::EncodeFrame(const nlohmann::json& frame, std::string& out) {
    // The body is compact, and the replace handler puts the replacement character in place of
    // invalid UTF-8 instead of throwing.
    const std::string body = frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (body.size() > kMaxFrame) return false;
    const std::uint32_t n = static_cast<std::uint32_t>(body.size());
    // For example, a 300-byte body gives the head bytes 0, 0, 1, 44.
    out = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
    out += body;
    return true;
}

bool Wire::WriteFrame(int fd, const nlohmann::json& frame) {
    std::string data;
    if (!EncodeFrame(frame, data)) return false;
    std::size_t sent = 0;
    while (sent < data.size()) {
        // With MSG_NOSIGNAL, a closed peer gives an error instead of SIGPIPE; after a partial
        // send, sending resumes where it stopped.
        const ssize_t r = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<std::size_t>(r);
    }
    return true;
}

namespace {

// Wire::ReadFrame, with every byte's writer checked when pWriter is given.
bool ReadOneFrame(int fd, nlohmann::json& frame, int timeoutMs, bool* pTooDeep, pid_t* pWriter, std::size_t maxLength) {
    if (pTooDeep != nullptr) *pTooDeep = false;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // A negative timeout means no limit, and the deadline is then ignored.
    const std::int64_t deadline = ts.tv_sec * 1000LL + ts.tv_nsec / 1000000 + (timeoutMs < 0 ? 0 : timeoutMs);
    const bool unlimited = timeoutMs < 0;
    char head[4];
    // The writer check covers the head and the body alike, so a whole frame comes from one
    // process.
    if (!ReadExactly(fd, head, 4, deadline, unlimited, pWriter)) return false;
    const std::size_t n = Wire::FrameLength(head);
    // An oversized length fails before any of the body is read, and that body is left unread on
    // the socket.
    if (n > maxLength) return false;
    // The body grows as it arrives: a length alone does not make the reader take memory.
    std::string body;
    char chunk[64 * 1024];
    while (body.size() < n) {
        // For example, n of 150000 is read as 65536, 65536 and 18928.
        const std::size_t part = std::min(sizeof chunk, n - body.size());
        if (!ReadExactly(fd, chunk, part, deadline, unlimited, pWriter)) return false;
        body.append(chunk, part);
    }
    return Wire::ParseFrame(body, frame, pTooDeep);
}

}  // namespace

bool Wire::ReadFrame(int fd, nlohmann::json& frame, int timeoutMs, bool* pTooDeep) {
    return ReadOneFrame(fd, frame, timeoutMs, pTooDeep, nullptr, kMaxFrame);
}

bool Wire::ReadFrameOf(int fd, nlohmann::json& frame, int timeoutMs, pid_t& writer, std::size_t maxLength) {
    writer = 0;
    // The caller's cap can lower the limit but never raise it above kMaxFrame.
    return ReadOneFrame(fd, frame, timeoutMs, nullptr, &writer, std::min(maxLength, kMaxFrame));
}

nlohmann::json Wire::ProviderFrame(const std::string& appId) { return {{"kind", "provider"}, {"app_id", appId}}; }

bool Wire::IsProviderFrame(const nlohmann::json& frame, const std::string& appId) {
    return Text(frame, "kind") == "provider" && Text(frame, "app_id") == appId;
}

int Wire::ConnectProvider(const std::string& path, const std::string& appId, const std::vector<std::string>& programs,
                          int timeoutMs, pid_t& provider, bool& listening, bool& silent) {
    provider = 0;
    silent = false;
    const int fd = Connect(path);
    // listening tells the caller whether anything accepted the connection, before any program
    // check.
    listening = fd >= 0;
    if (fd < 0) return -1;
    bool runs = false;
    // Any listed program as the listener is enough; an empty list never is.
    for (const std::string& program : programs) runs = runs || PeerProcess::ListenerRuns(fd, program.c_str());
    nlohmann::json frame;
    const auto start = std::chrono::steady_clock::now();
    // Only then is the first frame read, capped at kMaxProviderFrame, and its writer becomes
    // provider.
    if (runs && !(ReadFrameOf(fd, frame, timeoutMs, provider, kMaxProviderFrame) && IsProviderFrame(frame, appId))) {
        // Another frame, bytes of another writer or the end of the stream are an answer; the
        // time-out passing is none.
        silent = std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs);
        runs = false;
    }
    if (!runs) {
        ::close(fd);
        provider = 0;
        // Every refusal closes the connection and clears provider, whatever the read had set.
        return -1;
    }
    return fd;
}

std::size_t Wire::FrameLength(const char* head) {
    const auto* p = reinterpret_cast<const unsigned char*>(head);
    // The bytes are read unsigned so that none sign-extends.
    return (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | std::size_t(p[3]);
}

bool Wire::ParseFrame(const std::string& body, nlohmann::json& frame, bool* pTooDeep) {
    if (pTooDeep != nullptr) *pTooDeep = false;
    // Nesting is checked before parsing, so an overly deep body never reaches the parser.
    if (!NestsWithin(body, kMaxDepth)) {
        if (pTooDeep != nullptr) *pTooDeep = true;
        return false;
    }
    // With exceptions off, malformed JSON gives a discarded value instead of throwing.
    frame = nlohmann::json::parse(body, nullptr, false);
    return !frame.is_discarded();
}

bool Wire::NestsWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings do not count: a backslash skips the next character, so an
        // escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, [[1]] passes and [[[1]]] fails at the third bracket.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;  // text that closes more than it opened is not JSON: the parser refuses it
        }
    }
    return true;
}

nlohmann::json Wire::MapToJson(const IMap* pMap) {
    // A null map gives JSON null, not an empty object.
    if (pMap == nullptr) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    std::unique_ptr<IMapEnumerator> e(pMap->GetMapEnumeratorN());
    while (e && e->MoveNext() == E_SUCCESS) {
        const String* pKey = dynamic_cast<const String*>(e->GetKey());
        const String* pValue = dynamic_cast<const String*>(e->GetValue());
        // Entries whose key or value is not a String are dropped.
        if (pKey != nullptr && pValue != nullptr) out[pKey->ToUtf8()] = pValue->ToUtf8();
    }
    return out;
}

IMap* Wire::JsonToMapN(const nlohmann::json& json) {
    if (!json.is_object()) return nullptr;
    std::unique_ptr<HashMap> map(new HashMap(SingleObjectDeleter));
    map->Construct();
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Values that are not strings are skipped, so {"a":1,"b":"x"} gives a map holding only b.
        if (!it.value().is_string()) continue;
        map->Add(new String(it.key().c_str()), new String(it.value().get<std::string>().c_str()));
    }
    return map.release();
}

std::string Wire::Text(const nlohmann::json& frame, const char* key) {
    if (!frame.is_object()) return std::string();
    const auto it = frame.find(key);
    // A missing key, a value that is not a string, and a frame that is not an object all give "".
    return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Wire::ResultOfFrame(const nlohmann::json& frame, int& code, nlohmann::json& extra) {
    if (Text(frame, "kind") != "result") return false;
    const auto result = frame.find("result");
    if (result == frame.end() || !result->is_number_integer()) return false;
    const std::int64_t value = result->get<std::int64_t>();
    // Values outside the int range are refused rather than cut, so 3000000000 fails.
    if (value < INT32_MIN || value > INT32_MAX) return false;
    code = static_cast<int>(value);
    const auto data = frame.find("extra");
    // extra becomes null when it is absent or is not an object.
    extra = data != frame.end() && data->is_object() ? *data : nlohmann::json();
    return true;
}

bool Wire::HoldsNul(const nlohmann::json& value) {
    // Strings are checked at any depth, and object keys as well.
    if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
    if (value.is_array()) {
        for (const auto& item : value)
            if (HoldsNul(item)) return true;
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key().find('\0') != std::string::npos || HoldsNul(it.value())) return true;
    }
    return false;
}

}  // namespace Sim
