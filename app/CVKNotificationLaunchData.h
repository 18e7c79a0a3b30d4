#pragma once
// The launch data of the program's own notifications: what the next run needs
// when the user opens one (why it was posted, which client application asked).
//
// The text the platform keeps with a notification is the marker, the case and
// a one-time key: "NOTICASE2;noticase:noti_tnc;KEY:9f2c...". The client id and
// secret and the network code for the terms update check stay in the data
// folder under that key (one file per key in "NotificationKeys/", package
// only, worked in through Sim::PlainFolder); the login id,
// user id and tokens are never carried at all (the reader takes them from the
// registry file). Opening a notification gives the text back to the intake,
// which accepts it only with a key the program issued and has not used yet:
// reading removes the key's file.
#include <Tizen/Base/String.h>

class CVKNotificationLaunchData {
public:
    // Markers, in the order the reader tests them.
    static const wchar_t* const MARKER_NOTICASE1;         // client id and secret, unlabelled; never issued
    static const wchar_t* const MARKER_NOTICASE2;         // a notification case asked for
    static const wchar_t* const MARKER_NOTIRESIGN;        // sign in again
    static const wchar_t* const MARKER_NOTIEMAILSUCCESS;  // the e-mail address was verified

    // What an accepted launch brings back.
    struct Reading {
        Tizen::Base::String marker;
        Tizen::Base::String notificationCase;
        Tizen::Base::String appId;
        Tizen::Base::String appSecret;
        Tizen::Base::String mcc;
    };

    // Issues a key for the values and returns the launch data to post; empty when
    // the values cannot be kept (a full disk, a link or anything but a folder at the
    // keys' folder's name): no notification is posted then.
    static Tizen::Base::String Issue(const wchar_t* pMarker, const Tizen::Base::String& notificationCase,
                                     const Tizen::Base::String& appId, const Tizen::Base::String& appSecret,
                                     const Tizen::Base::String& mcc);

    // The first marker launchData contains (in the order above), empty for none.
    static Tizen::Base::String FindMarker(const Tizen::Base::String& launchData);

    // Reads launchData: true with the values of an issued, unused key (which is
    // spent now). False for a text without a marker, an unlabelled NOTICASE1
    // text, a missing key, or a key that was not issued or was used (or whose file
    // is no regular file); also for a key issued under another marker or case,
    // which stays unspent for the notification it belongs to.
    static bool Take(const Tizen::Base::String& launchData, Reading& out);

    // At most this many unused keys are kept; the oldest go first.
    static const int MAX_KEYS = 16;

    CVKNotificationLaunchData() = delete;
};
