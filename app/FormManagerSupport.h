/*
 * Header-only constants and inline look-ups shared by the form manager's sources. Most look-ups
 * return a neutral value when their singleton is missing: StateNow gives APP_CONTROL_STATE_NONE,
 * CurrentSceneId gives empty text, IsSceneAlive gives false. The three accessors, however, return
 * GetInstance as it is, which may be null. Text ids name string resources rather than texts, so
 * showing one still needs a language look-up. NewTextList builds scene arguments that own their
 * items, and it returns null when the list cannot be made.
 */
#pragma once
// What the form manager's source files share: the string-resource ids of its
// popups and notifications, the registry file it reads, the applications it
// launches, and small look-ups of the singletons, the scene manager and the
// registry.
#include "AppControlTypes.h"
#include "CJXUtil.h"
#include "CVKAppControlManager.h"
#include "CVKAppRepository.h"
#include "CVKRegistryAccess.h"
#include "CVKRequestOrigin.h"
#include "CVKSceneVisits.h"
#include "SignedInRegistry.h"
#include "ServiceAppId.h"
#include "TextIds.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/String.h>
#include <Tizen/Shell/NotificationManager.h>
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <initializer_list>
#include <memory>
#include <new>
#include <string>

namespace FormManagerSupport {

using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::SingleObjectDeleter;
using Tizen::Ui::Scenes::SceneManager;

// The same section name that CVKUnfinishedSignIn and SignedInRegistry read, so the three must stay
// equal.
const wchar_t* const SECTION_USER_INFO = L"UserInfo";

// These are passed as application ids, so they must stay exact strings.
const wchar_t* const ACCOUNT_SERVICE_APP_ID = L"w9fp36zd0h.DravikAccountService";
const wchar_t* const WIFI_SETTINGS_APP_ID = L"wifi-efl-ug";

// Short aliases of TextId resource ids. They are ids, not display text; VarnekApp, for example,
// turns such ids into text through CJXUtil::GetLocalLanguage.
const wchar_t* const IDS_TITLE = TextId::IDS_QELMAC_BODY_VARNEK;
const wchar_t* const IDS_BUTTON_OK = TextId::IDS_QELMAC_BUTTON_OK;
const wchar_t* const IDS_CONNECTING = TextId::IDS_QELMAC_POP_CONNECTING_ING_ABB2;
const wchar_t* const IDS_NETWORK_ERROR = TextId::IDS_QELMAC_COM_POP_NETWORK_ERROR;
const wchar_t* const IDS_NETWORK_NOT_AVAILABLE = TextId::IDS_QELMAC_POP_NETWORK_NOT_AVAILABLE;
const wchar_t* const IDS_PROCESSING_FAILED = TextId::IDS_QELMAC_POP_PROCESSING_FAILED;
const wchar_t* const IDS_SIGN_IN_FAILED = TextId::IDS_QELMAC_BODY_FAILED_TO_SIGN_IN_AN_UNKNOWN_ERROR_OCCURRED_TRY_AGAIN;
const wchar_t* const IDS_DEACTIVATED =
    TextId::IDS_QELMAC_BODY_THIS_ACCOUNT_HAS_BEEN_DEACTIVATED_SIGN_IN_TO_ANOTHER_ACCOUNT_OR_CREATE_A_NEW_ACCOUNT;
const wchar_t* const IDS_NOT_IN_COUNTRY = TextId::IDS_QELMAC_POP_THIS_SERVICE_IS_NOT_AVAILABLE_IN_YOUR_COUNTRY;
const wchar_t* const IDS_TERMS_UPDATED = TextId::
    IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_HAVE_BEEN_UPDATED_READ_AND_AGREE_IN_ORDER_TO_CONTINUE_WITH_VARNEK_SERVICES;
const wchar_t* const IDS_VERIFY_IDENTITY = TextId::IDS_QELMAC_BODY_YOU_MUST_VERIFY_YOUR_IDENTITY_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_SIGN_IN_WITH_DRAVIK = TextId::IDS_QELMAC_BODY_YOU_CAN_SIGN_IN_WITH_YOUR_DRAVIK_ACCOUNT_MSG;
const wchar_t* const IDS_ACTIVATED = TextId::IDS_QELMAC_POP_YOUR_ACCOUNT_HAS_BEEN_ACTIVATED_ENJOY_ALL_OF_OUR_BENEFITS;
const wchar_t* const IDS_SIGNED_IN = TextId::IDS_QELMAC_POP_SIGNED_IN_ENJOY_ALL_OF_OUR_BENEFITS;
const wchar_t* const IDS_EMAIL_NOT_VERIFIED =
    TextId::IDS_QELMAC_POP_YOUR_EMAIL_ADDRESS_HAS_TO_BE_VERIFIED_TO_ACTIVATE_YOUR_ACCOUNT_CHECK_AND_TRY_AGAIN;
const wchar_t* const IDS_JX_MUST_BE_VERIFIED =
    TextId::IDS_QELMAC_BODY_YOUR_DRAVIK_ACCOUNT_MUST_BE_VERIFIED_BEFORE_SIGNING_UP_CHECK_AND_TRY_AGAIN;
const wchar_t* const IDS_NOTI_EMAIL_SUCCESS =
    TextId::IDS_QELMAC_POP_ACTIVATED_NOW_EXPLORE_VARIOUS_APPS_AND_GAMES_AT_THE_VARNEK_STORE_E;
const wchar_t* const IDS_NOTI_VERIFY_EMAIL = TextId::IDS_QELMAC_BODY_VERIFY_YOUR_EMAIL_TO_USE_VARNEK_SERVICES;
const wchar_t* const IDS_TITLE_TERMS = TextId::IDS_QELMAC_BODY_TERMS_AND_CONDITIONS_ABB2;
const wchar_t* const IDS_TITLE_PERSONAL_INFO =
    TextId::IDS_QELMAC_BODY_CONSENT_TO_THE_COLLECTION_AND_USE_OF_PERSONAL_INFORMATION;
const wchar_t* const IDS_TITLE_PRIVACY_POLICY = TextId::IDS_QELMAC_BODY_PRIVACY_POLICY;
const wchar_t* const IDS_TITLE_SPECIAL_TERMS = TextId::IDS_QELMAC_BODY_SPECIAL_TERMS;
const wchar_t* const IDS_INCORRECT_PASSWORD = TextId::IDS_QELMAC_POP_INCORRECT_PASSWORD;
const wchar_t* const IDS_VERIFICATION_MAIL_SENT =
    TextId::IDS_QELMAC_POP_A_VERIFICATION_EMAIL_HAS_BEEN_SENT_TO_YOUR_EMAIL_ADDRESS_MSG;
const wchar_t* const IDS_PASSWORD_CHANGED = TextId::IDS_QELMAC_POP_PASSWORD_CHANGED;
const wchar_t* const IDS_SAVED = TextId::IDS_QELMAC_POP_SAVED;
const wchar_t* const IDS_EMAIL_REGISTERED_WITH_JX =
    TextId::IDS_QELMAC_BODY_THIS_EMAIL_IS_ALREADY_REGISTERED_WITH_A_VARNEK_YOU_CAN_SIGN_IN_WITH_THIS_EMAIL_ADDRESS;
const wchar_t* const IDS_ACCOUNT_EXISTS = TextId::IDS_QELIMAC_POP_ACCOUNT_ALREADY_EXISTS;

// Each of these three returns GetInstance unchanged. It is null before the singleton is created
// and after VarnekApp's termination destroys it, so callers that may run then must check.
inline CVKAppRepository* Repository() { return CVKAppRepository::GetInstance(); }
inline CJXUtil* Util() { return CJXUtil::GetInstance(); }
inline CVKAppControlManager* AppControlManager() { return CVKAppControlManager::GetInstance(); }

// A missing manager reads the same as a manager with nothing in hand.
inline AppControlState StateNow() {
    return AppControlManager() != nullptr ? AppControlManager()->GetState() : APP_CONTROL_STATE_NONE;
}

inline String CurrentSceneId() {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    return pSceneManager != nullptr ? pSceneManager->GetCurrentSceneId() : String();
}

// With no scene manager the current id is empty, so any non-empty pSceneId compares false.
inline bool IsCurrentScene(const wchar_t* pSceneId) { return CurrentSceneId() == String(pSceneId); }

// Where the user is: the current scene and the number of its visit.
inline CVKRequestOrigin::Place CurrentPlace() {
    // The visit number tells apart two Places that share one scene id.
    CVKRequestOrigin::Place place;
    place.scene = CurrentSceneId();
    place.visit = CVKSceneVisits::GetInstance().GetCurrentVisit();
    return place;
}

inline bool IsSceneAlive(const wchar_t* pSceneId) {
    SceneManager* pSceneManager = SceneManager::GetInstance();
    return pSceneManager != nullptr && pSceneManager->IsSceneAlive(String(pSceneId));
}

using SignedInRegistry::RegistryValue;

// If the notification manager cannot be constructed, the text is dropped and nothing is reported.
inline void ShowTextNotification(const String& text) {
    Tizen::Shell::NotificationManager notifications;
    if (IsFailed(notifications.Construct())) return;
    notifications.NotifyTextMessage(text);
}

// A new list (owning its items) of the given texts, for a scene argument.
inline std::unique_ptr<ArrayList> NewTextList(std::initializer_list<String> items) {
    // Allocation uses nothrow, and a failed allocation or Construct gives null, so callers must
    // check. The list owns each String it adds; for example, {a, b} gives two new Strings, freed
    // along with the list.
    std::unique_ptr<ArrayList> pList(new (std::nothrow) ArrayList(SingleObjectDeleter));
    if (!pList || IsFailed(pList->Construct(10))) return nullptr;
    for (const String& item : items) pList->Add(new String(item));
    return pList;
}

// Converts text to a UTF-8 std::string for the standard-library code.
inline std::string Narrow(const String& text) { return text.ToUtf8(); }

}  // namespace FormManagerSupport
