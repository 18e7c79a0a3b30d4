#pragma once
// A test hook for the roads that write the signed-in state in more than one step:
// on a device in developer mode, a program started with VARNEK_STOP_AT naming a
// point ends at once when it gets there, as a program killed by the system would
// (SIGKILL: no clean-up, no answer), so that a test can see what the next start
// makes of the stores; at a pause point it stops there instead (SIGSTOP), as a
// program the system does not run for a while, until the test has changed the
// stores under it and lets it go on (SIGCONT). Anywhere else, and in every build
// that does not build the tests, Reach and Pause do nothing.
//
// Point of a server reply (CVKCommunicateServer): "ReplyWritten:<file name>" (the
// reply's first bytes written to its file, e.g. "ReplyWritten:AUTHWITHUSERDEVICE.json").
// Points of the sign-in (CVKSignInStore): "SignInReplyReceived" (the reply read
// and put on the disk for good, nothing of the sign-in stored yet),
// "SignInBetweenStores" (the platform account is saved, the registry file not yet
// replaced), "SignInReplyRemoved" (both written, the reply just removed),
// "SignInStoresWritten" (both written, the caller not answered yet). Point of the sign-out
// (CVKFormManager): "SignOutHandOver" (the account screen's sign-out about to be
// handed to VarnekService). Pause point of the UI program's start
// (CVKSignInState::Reconcile): "StartFoundBothStores" (both stores read and found
// to hold the user's sign-in, the platform account about to be kept single).
class CVKStopPoint {
public:
    static void Reach(const char* pName);
    // Reach for the point "<pName>:<detail>".
    static void Reach(const char* pName, const char* pDetail);
    static void Pause(const char* pName);

    CVKStopPoint() = delete;
};
