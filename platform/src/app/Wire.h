#pragma once
// How apps of one device talk: Unix stream sockets under <root>/run/, and frames of
// a 4-byte big-endian length followed by that many bytes of UTF-8 JSON.
//
// A connection starts with the provider's frame, written as it accepts the connection
// ({"kind": "provider", "app_id": ...}), by which it proves who it is: the client reads who
// wrote it (the kernel's word) and writes nothing to another program. Then one frame from the
// client (a request, a message or nothing for a liveness probe), answered by an "ack" (or
// "refused") frame. A request connection then stays open until the provider's "result" frame,
// or its end (the provider exited). Every byte of the client's frame must be written by the
// process that connected.
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace Tizen { namespace Base { namespace Collection {
class IMap;
}}}  // namespace Tizen::Base::Collection

namespace Sim {

class Wire {
public:
    static constexpr std::size_t kMaxFrame = 16u << 20;
    // The longest provider frame read; one that announces more is no provider frame.
    static constexpr std::size_t kMaxProviderFrame = 4096;
    // The deepest nesting of arrays and objects a frame may have. A frame is an object whose
    // extra data or message is one level below it; deeper text is refused before it is parsed,
    // so no walk of a frame (copies, comparisons, the NUL check) can run out of stack.
    static constexpr int kMaxDepth = 64;

    static std::string RunDir(const std::string& root);  // <root>/run
    static std::string SocketPath(const std::string& root, const std::string& appId);
    static std::string PortsPath(const std::string& root, const std::string& appId);

    // Whether text can name a file in run/ (an app id): no '/', not "." or "..", no NUL.
    static bool IsSafeName(const std::string& appId);

    // A connected (or, with listen, bound and listening) close-on-exec socket; -1 on failure.
    static int Connect(const std::string& path);
    static int Listen(const std::string& path, struct stat* pBound = nullptr);

    // A frame's bytes as they go on the wire, its 4-byte head and its body, into out. False
    // when the body would be over kMaxFrame.
    static bool EncodeFrame(const nlohmann::json& frame, std::string& out);
    // Writes one frame whole (blocking; no SIGPIPE). False when the peer is gone.
    static bool WriteFrame(int fd, const nlohmann::json& frame);
    // Reads one frame, waiting at most timeoutMs in all (< 0: no limit). False on end of
    // stream, time-out, an oversized frame, text that is not JSON, or nesting deeper than
    // kMaxDepth (then *pTooDeep is set, when given).
    static bool ReadFrame(int fd, nlohmann::json& frame, int timeoutMs, bool* pTooDeep = nullptr);
    // Reads one frame as ReadFrame does, every byte of it written by one process, which is
    // returned in writer (the kernel's word: Sim::UnixSocket::Receive). False as ReadFrame, when
    // it announces more than maxLength, and when a byte of it comes from another process or
    // from none.
    static bool ReadFrameOf(int fd, nlohmann::json& frame, int timeoutMs, pid_t& writer,
                            std::size_t maxLength = kMaxFrame);
    // The frame a provider writes on every connection as it accepts it, before it reads a byte.
    static nlohmann::json ProviderFrame(const std::string& appId);
    // Whether frame is the provider frame of appId (the app the caller asked for).
    static bool IsProviderFrame(const nlohmann::json& frame, const std::string& appId);
    // Connects to the app socket at path and reads the provider frame of appId: the
    // connection, with that frame's writer in provider. -1, nothing written, when nobody listens
    // (listening false), when the process that listens runs none of programs (a first look,
    // which waits for nothing), when another frame comes (one naming another app), or when no
    // provider frame comes whole from one process within timeoutMs (silent true). Whether the
    // provider is the program the caller wants is the caller's check (PeerProcess::IsProgram on
    // provider).
    static int ConnectProvider(const std::string& path, const std::string& appId,
                               const std::vector<std::string>& programs, int timeoutMs, pid_t& provider,
                               bool& listening, bool& silent);
    // The body length that a frame's 4-byte head announces.
    static std::size_t FrameLength(const char* head);
    // A frame's body as JSON: false for text that is not JSON or nests deeper than kMaxDepth
    // (then *pTooDeep is set, when given).
    static bool ParseFrame(const std::string& body, nlohmann::json& frame, bool* pTooDeep = nullptr);
    // Whether arrays and objects in JSON text nest at most maxDepth levels (brackets inside
    // strings do not count). One pass over the text, no recursion.
    static bool NestsWithin(const std::string& text, int maxDepth);

    // String keys and values of map as a JSON object (other entries are skipped); null map -> null.
    static nlohmann::json MapToJson(const Tizen::Base::Collection::IMap* pMap);
    // A new HashMap owning new String keys and values; null unless json is an object.
    static Tizen::Base::Collection::IMap* JsonToMapN(const nlohmann::json& json);

    // The string member key of frame; empty when frame is no object, or key is missing or
    // not a string (a peer's frame decides none of that).
    static std::string Text(const nlohmann::json& frame, const char* key);
    // A provider's "result" frame: its result code and extra data (an object, or null).
    // False for any other frame.
    static bool ResultOfFrame(const nlohmann::json& frame, int& code, nlohmann::json& extra);

    // Whether any string of value (object keys included, at any depth) holds a NUL.
    static bool HoldsNul(const nlohmann::json& value);
};

}  // namespace Sim
