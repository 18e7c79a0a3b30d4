#pragma once
// A sign-in the servers have answered and the device has not stored yet. Before the sign-in's
// stores are written (CVKSignInStore), the session the servers opened for it (user id and user
// authentication token, encrypted as the registry stores them, and the device id) is kept in a
// section of its own of the registry file. The sign-in's last write replaces the whole file, and
// the record goes with it; a sign-in rolled back removes the file.
//
// A program ended on the way (killed, or the system ending it) leaves the record. The next start
// reads it before it settles the two stores (CVKSignInState::Reconcile), hands the session to
// VarnekService's sign-out (CVKFormManager::SignOutUnfinishedSignIn), which ends it at the
// servers, and then forgets it; when the service cannot be started the record stays (or is
// written back) for the start after. So the servers never keep a session the device has
// forgotten.
//
// The section's name is longer than any client id, so it is never a calling client's section.
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

class CVKUnfinishedSignIn {
public:
    static const wchar_t* const SECTION;  // "SignInUnfinished"

    // Keeps the session of a sign-in about to be stored (its user id and token as the registry
    // stores them, encrypted, and its device id) in the registry file at registryPath, written
    // to the file itself even while the sign-in's batch of it is open. Nothing is kept without a
    // token. The failure of the write (the sign-in goes on without the record).
    static result Keep(const Tizen::Base::String& registryPath, const Tizen::Base::String& storedUserId,
                       const Tizen::Base::String& storedToken, const Tizen::Base::String& deviceId);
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
