#pragma once
// A sign-in the servers have answered and the device has not stored. The session the servers
// opened for it (user id, user authentication token and device id) is first held by the
// sign-in's reply ("AUTHWITHUSERDEVICE.json" in the program's reply folder), which goes to the
// disk for good before either store is written and is removed only once both hold the sign-in
// (CVKSignInStore). So at every moment the session is on the device: in the reply, in the stores,
// or handed to VarnekService's sign-out, which ends it at the servers or keeps it on its
// "SignOutLeft" mark until they answer.
//
// A sign-in that cannot be stored (a store that cannot be read or written) hands its session to
// the sign-out before its reply goes (CVKFormManager); when the service cannot be started the
// reply stays in the reply folder, kept past the program's end, for the next start. A program
// ended on the way (killed, or the system ending it) leaves the reply in its folder: the next
// start reads it before it settles the two stores (VarnekApp), and unless the registry file
// holds that same session (the sign-in was stored) hands it to the sign-out
// (CVKFormManager::SignOutUnfinishedSignIn), then removes the folder; when the service cannot be
// started the folder stays for the start after. So the servers never keep a session the device
// has forgotten.
//
// Earlier builds kept the session in a section of its own of the registry file before the
// stores were written; such a record, and one written back because its hand-over could not be
// started, is read at the start and handed over the same way (AddToHandOver, KeepHandOver,
// Forget). The section's name is longer than any client id, so it is never a calling client's
// section.
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

class CVKUnfinishedSignIn {
public:
    static const wchar_t* const SECTION;  // "SignInUnfinished"

    // Adds the hand-over keys of the session the sign-in reply at replyPath (JSON) opened: its
    // user id and user authentication token, encrypted as the registry stores them, and the
    // device id *pDeviceId (the reply's own "deviceID", when a plain token, for null). False,
    // adding nothing, when the reply cannot be read or names no token.
    static bool AddReplyToHandOver(const Tizen::Base::String& replyPath, const Tizen::Base::String* pDeviceId,
                                   Tizen::Base::Collection::IMap& extra);
    // Whether the registry file at registryPath holds the session a hand-over names (the same
    // user authentication token): its sign-in reached the stores. No file holds none; a file
    // that cannot be read: its failure (stored is then not known).
    static result IsStored(const Tizen::Base::String& registryPath, const Tizen::Base::Collection::IMap& extra,
                           bool& stored);
    // Adds the hand-over keys of the kept session (CVKSignInSession::HANDOVER_..., the values as
    // stored) to extra; false, adding nothing, when no session is kept or the file cannot be read.
    static bool AddToHandOver(const Tizen::Base::String& registryPath, Tizen::Base::Collection::IMap& extra);
    // Writes a session read by AddToHandOver back (its hand-over could not be started and the
    // settling of the stores may have removed the file).
    static result KeepHandOver(const Tizen::Base::String& registryPath, const Tizen::Base::Collection::IMap& extra);
    // Forgets the kept session; nothing is created when there is no file.
    static result Forget(const Tizen::Base::String& registryPath);

    CVKUnfinishedSignIn() = delete;
};
