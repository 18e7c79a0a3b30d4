#pragma once
// The stores a sign-in writes once the servers have signed the user in: the
// registry file (the reply's sign-in, the device id, the network code and the
// checklist's validation flags, replaced in one piece) and the platform account
// (CVKAccountManager). The account is saved first and the registry file written
// last, so a program ended in between leaves nothing that looks signed in; every
// failure rolls both back. The sign-in's reply, which holds the session the servers
// opened, is the session's record until the stores hold it: it is put on the disk for
// good before either store is written and removed only once both are, so that a program
// ended on the way leaves it to the next start, which has the session ended at the
// servers (VarnekApp, CVKReplyFolder). A sign-in that is not stored leaves the reply to
// the form manager, which hands its session to the sign-out (AddSessionToHandOver)
// before it goes (RemoveReply). An account store that cannot be read (a full disk) is
// found before anything is written, and then both stores stay as they were. The
// popups and the caller's answer stay with the form manager.
#include "CVKRegistryAccess.h"
#include "EJXRequestMethodType.h"

#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/String.h>

class CVKSignInStore {
public:
    enum Outcome {
        SIGN_IN_STORED,            // both stores hold the sign-in; the user is signed in
        REPLY_UNREADABLE,          // the reply did not parse: nothing was written
        ACCOUNT_STORE_UNREADABLE,  // the account store cannot be read: nothing was written or removed
        ACCOUNT_NOT_SAVED,         // the platform account could not be saved: nothing stays
        REGISTRY_NOT_WRITTEN,      // the registry file could not be written: the account is removed again
    };

    // Stores the sign-in that the reply of kind (JX_RM_REG_USER_DEVICE: "Authentication.json";
    // JX_RM_AUTH_WITH_USER_DEVICE: "AUTHWITHUSERDEVICE.json") carries, with validationFlags
    // (AddValidationFlags) beside it. The reply file is removed once the sign-in is stored;
    // otherwise it stays, for the caller to hand its session on and then remove it.
    static Outcome Store(EJXRequestMethodType kind, const CVKRegistryAccess::Entries& validationFlags);
    // Adds the hand-over keys of the session the reply of kind opened to extra
    // (CVKUnfinishedSignIn::AddReplyToHandOver); false when it names none.
    static bool AddSessionToHandOver(EJXRequestMethodType kind, Tizen::Base::Collection::IMap& extra);
    // Removes the reply of kind.
    static void RemoveReply(EJXRequestMethodType kind);

    // Appends the registry's validation flags for the checklist's answers ("N": nothing
    // required, so the flag is "Y").
    static void AddValidationFlags(CVKRegistryAccess::Entries& entries, const Tizen::Base::String& requireTnc,
                                   const Tizen::Base::String& requireNameCheck,
                                   const Tizen::Base::String& requireEmailValidation);
    // Writes entries to the registry's "UserInfo" section, replacing what is there, in one write.
    static void WriteUserInfo(const CVKRegistryAccess::Entries& entries);
    // A device id from a server reply, trimmed; empty unless it is a plain token
    // (letters, digits, '-', '_', '.').
    static Tizen::Base::String PlainDeviceId(const Tizen::Base::String& text);

    CVKSignInStore() = delete;

private:
    // The reply file name of kind.
    static const wchar_t* ReplyName(EJXRequestMethodType kind);
    // The device id of the sign-in: from the reply (JX_RM_AUTH_WITH_USER_DEVICE) or from the
    // device registration's own reply (JX_RM_REG_USER_DEVICE); empty unless a plain token.
    static Tizen::Base::String ReplyDeviceId(EJXRequestMethodType kind, const wchar_t* pReply);
};
