#pragma once
// The signed-in state of the device lives in two stores that must tell the same
// story: the registry file "JXRegistry.ini" (login id, tokens, flags) and the
// provider's platform account (CVKAccountManager). The platform account is the
// mark that a sign-in is complete:
// - a sign-in saves the platform account and then replaces the registry file in
//   one piece; until the file is in place the registry holds no login id (or the
//   earlier user's);
// - every sign-out removes the platform account first and the registry file
//   after it (and the user's other files, RemoveUserFiles); VarnekService's puts
//   the session on its mark before either.
// A program killed between two such writes leaves one store without the other.
// Reconcile, run by the UI program when it starts, settles what it finds:
// - a platform account without a readable login id in the registry file (no
//   file, an empty or garbage one, or a login id that is no text): signed out,
//   the account removed and what is left of the file with it;
// - a registry login id without a platform account (a sign-out that did not get
//   to the file, an account removed in the platform's settings): taken for signed
//   out: the user's other files removed, the registry file left for the caller
//   to hand to VarnekService's sign-out, which ends its session at the servers
//   too and removes the file (a session is never ended on the device alone);
// - both under the registry's login id: a doubled platform account is reduced
//   to one (CVKAccountManager::SaveAccount); under different names both stay for
//   the road that sends the user to sign in again;
// - neither: the replies that name a user are removed (the notifications stay: a
//   sign-in-again notification is meant for a signed-out device).
// An account store that cannot be read (a full disk: SQLite cannot make its
// shared-memory file) tells nothing about the account, and a registry file that
// cannot be opened at all (no regular file, one larger than the platform reads)
// nothing about the sign-in: then nothing is settled or removed, and the next
// start looks again.
// The service program does not reconcile (it may run while the UI program is
// between the two writes of a sign-in); it takes a platform account without a
// readable login id for signed out (ReadLoginId), and a registry file that cannot
// be opened for a failure.
#include <Tizen/Base/String.h>

class CVKSignInState {
public:
    enum Finding {
        SIGN_IN_STATE_SIGNED_IN,          // both stores agree (after any renaming of the account)
        SIGN_IN_STATE_SIGNED_OUT,         // neither store holds a sign-in
        SIGN_IN_STATE_UNREADABLE_ENDED,   // a platform account whose registry state was unreadable: removed
        SIGN_IN_STATE_ACCOUNTLESS,        // a registry sign-in without its platform account: left to be signed out
        SIGN_IN_STATE_STORE_UNREADABLE,   // a store could not be read: both stores left as they are
    };

    // The login id of the registry file at registryPath, telling a file that cannot be
    // opened (its failure) from one that holds no login id (E_SUCCESS, loginId empty).
    static result ReadLoginId(const Tizen::Base::String& registryPath, Tizen::Base::String& loginId);

    // Settles the two stores as described above. dataFolder is the package's data
    // folder (ending in "/"); pTag starts each log line ("[VKApp][VKA]").
    static Finding Reconcile(const Tizen::Base::String& registryPath, const Tizen::Base::String& dataFolder,
                             const char* pTag);

    // Removes the files besides the registry file that name the user: the replies with a user id
    // or login id of this instance (CVKReplyFolder) and of dataFolder itself (earlier versions')
    // ("UserInfo.xml", the user's record; "TnCMandatory.xml" and the service's "Result.xml", the
    // checklists; "SignUPDevice.xml" and "CheckEmailDuplication.xml" of the sign-up). Every
    // sign-out of both programs calls it, and Reconcile when it ends a sign-in; with them go the UI
    // program's notifications and their launch keys (RemoveNotifications).
    static void RemoveUserFiles(const Tizen::Base::String& dataFolder);
    // Removes the notifications the UI program posted (from the tray) and the files of their
    // launch keys (NOTIFICATION_KEY_FOLDER of dataFolder, which hold a calling application's
    // client pair): a notification of a signed-out user opens nothing.
    static void RemoveNotifications(const Tizen::Base::String& dataFolder);

    // The folder of dataFolder that keeps one file per unused notification launch key.
    static const wchar_t* const NOTIFICATION_KEY_FOLDER;  // "NotificationKeys/"

    CVKSignInState() = delete;
};
