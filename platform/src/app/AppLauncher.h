#pragma once
// The caller's side of a launch: reach the target app's socket, starting the app
// from its installed executable when nothing listens there, and hand it a request.
#include <nlohmann/json.hpp>

#include <Tizen/Base/Result.h>

#include <sys/types.h>

#include <string>

namespace Sim {

struct PackageEntry;

class AppLauncher {
public:
    // How long a started app may take until its socket listens, and a running one
    // until it acknowledges a request.
    static constexpr int kStartTimeoutMs = 10000;
    static constexpr int kAckTimeoutMs = 10000;
    // How long a caller's request may take to be taken by an instance of its provider, unless
    // the caller says otherwise (SetCallerTimeoutMs).
    static constexpr int kDefaultCallerTimeoutMs = 30000;

    // Sends a request (operation, optional uri and mime, extra object or null) from the
    // calling app to appId. On E_SUCCESS and waitForResult, fd is the open connection on
    // which the result frame (or the end of the stream) will arrive; otherwise -1.
    // E_OBJ_NOT_FOUND: not installed or operation not declared; E_SYSTEM: the app cannot be
    // started, or its instance answered otherwise than by taking the request; E_INVALID_ARG: a
    // text (extra-data key or value, uri, mime) holds NUL; E_TIMEOUT: no instance took the
    // request before the caller's time-out passed. callerAppId is what the caller claims to be
    // (empty: nobody); the provider checks it. A provider that closes the connection without
    // acknowledging (an instance that is ending) gets the request again, from the instance
    // that runs by then or a newly started one, until one takes it or the caller's time-out
    // (CallerTimeoutMs, on the device's test clock when it has one) has passed. The request
    // goes only to the program installed for appId: a connection whose provider frame (written
    // as the provider accepts) names another app or was written by another process (or by the
    // program not as a launch starts it: PeerProcess::IsProgram) is closed before a byte is written, and the installed
    // program is started, which takes its socket's name back; the request goes on the connection
    // that program was started with, whatever holds the name by then.
    static result SendRequest(const std::string& callerAppId, const std::string& appId, const std::string& operation,
                              const std::string* pUri, const std::string* pMime, const nlohmann::json& extra,
                              bool waitForResult, int& fd);

    // This process's time-out for a request to be taken (ms > 0; otherwise the default).
    static void SetCallerTimeoutMs(int timeoutMs);
    static int CallerTimeoutMs();

private:
    // A connection to the app's socket when its installed program provides there: the writer of
    // the provider frame, which names entry's app, IsProgram of entry's executable and app; -1 when nobody listens or another
    // process provides (that connection is closed, nothing written), and when the provider frame
    // did not come within kAckTimeoutMs (*pSilent set).
    static int ConnectInstalled(const std::string& root, const PackageEntry& entry, bool* pSilent = nullptr);
    // Starts the app and returns a connection to it once it listens (the one it was started
    // with: the request goes there, whatever holds the socket's name); -1 when it does not. The
    // app goes on with what the request's road has left to wait for locks (Sim/LockWait.h).
    static int StartAndConnect(const std::string& root, const PackageEntry& entry);
    // Starts the app: readyFd is the pipe it reports on, requestFd the launcher's end of its
    // request connection, pid the app's process.
    static bool Spawn(const std::string& root, const std::string& appId, const std::string& executable,
                      const std::string& workDir, int& readyFd, int& requestFd, pid_t& pid);
};

}  // namespace Sim
