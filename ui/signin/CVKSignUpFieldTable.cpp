/*
 * Keeps the server's sign-up field list as the registry file "signUpField.ini" and answers
 * questions about it. Refresh deletes the file and rebuilds it from the reply file through
 * CJXUtil's XML-to-registry parser. GetJoinValue and the predicates read section "Join" one key at
 * a time. MakeLayout reads all twelve values once and turns them into the ordered rows the screen
 * builds, with their group styles. Until Refresh has run, readers see whatever the file already
 * holds.
 */
#include "CVKSignUpFieldTable.h"

#include "CJXRequestCatalogue.h"
#include "CJXUtil.h"
#include "CVKReplyFolder.h"
#include "PrefixSqelog.h"
#include "TextIds.h"

#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/StringUtil.h>

#include <memory>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Ui::Controls;

// Table order is screen order and must match SignUpFieldIndex entry for entry, since rows are
// found by index. "streetText" and "extendedText" share the address label id, and every value
// column is empty.
const SignUpField SIGN_UP_FIELDS[SIGN_UP_FIELD_COUNT] = {
    {String(L"loginID"), String(TextId::IDS_QELMAC_BODY_EMAIL_ADDRESS), String()},
    {String(L"password"), String(TextId::IDS_QELMAC_BODY_PASSWORD), String()},
    {String(L"givenName"), String(TextId::IDS_QELMAC_BODY_FIRST_NAME), String()},
    {String(L"familyName"), String(TextId::IDS_QELMAC_BODY_LAST_NAME), String()},
    {String(L"birthDate"), String(TextId::IDS_QELMAC_BODY_DATE_OF_BIRTH), String()},
    {String(L"streetText"), String(TextId::IDS_QELMAC_BODY_ADDRESS), String()},
    {String(L"postalCodeText"), String(TextId::IDS_QELMAC_BODY_POSTCODE), String()},
    {String(L"receiveSMSPhoneNumberText"), String(TextId::IDS_QELMAC_BODY_PHONE_NUMBER), String()},
    {String(L"localityText"), String(TextId::IDS_QELMAC_BODY_CITY), String()},
    {String(L"emailReceiveYNFlag"), String(TextId::IDS_QELMAC_BODY_RECEIVE_NEWSLETTER), String()},
    {String(L"extendedText"), String(TextId::IDS_QELMAC_BODY_ADDRESS), String()},
    {String(L"regionText"), String(TextId::IDS_QELMAC_BODY_STATE_PROVINCE), String()},
};

const String SIGN_UP_FIELD_FILE(L"signUpField.ini");

namespace {

const char* const TAG = "[VKApp][VKSUF]";

// The sign-up field list among this instance's replies (CVKReplyFolder).
String SignUpReplyPath() { return CVKReplyFolder::PathOf(String(JX_XML_FILE_PATH_FOR_SIGNUP_BY_SIGNIN)); }

}  // namespace

result CVKSignUpFieldTable::Refresh(ArrayList& names, int& count) {
    VK_LOG_ENTRY();
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // Removal comes first; if it fails, the parse is never tried and the old file stays as it was.
    result r = pUtil->RegistryRemove(SIGN_UP_FIELD_FILE);
    if (IsFailed(r)) {
        AppLogException("%s RegistryRemove fail", TAG);
        return r;
    }
    // The path goes to libxml2 as UTF-8.
    std::unique_ptr<ByteBuffer> pPath(Tizen::Base::Utility::StringUtil::StringToUtf8N(SignUpReplyPath()));
    if (pPath == nullptr) {
        AppLogException("[VKApp] Failed: null");
        return E_FAILURE;
    }
    // The UTF-8 buffer has to outlive this call; pPath frees it on every return after this point.
    // count and names are filled by the parser.
    r = pUtil->XmlParsingToReg(SIGN_UP_FIELD_FILE, reinterpret_cast<const char*>(pPath->GetPointer()), count, names);
    if (IsFailed(r)) {
        AppLogException("%s XmlParsingToReg fail", TAG);
        return r;
    }
    AppLog("%s XmlParsingToReg count : %d", TAG, count);
    return E_SUCCESS;
}

String CVKSignUpFieldTable::GetJoinValue(const String& key) {
    CJXUtil* pUtil = CJXUtil::GetInstance();
    if (pUtil == nullptr) {
        return String();
    }
    return pUtil->RegistryGetValue(SIGN_UP_FIELD_FILE, L"Join", key);
}

// The compare ignores case, but digits have no case, so only exactly "1" or "0" count as shown:
// "2", " 1" or an empty value means not shown.
bool CVKSignUpFieldTable::IsShownValue(const String& value) {
    return value.Equals(L"1", true) || value.Equals(L"0", true);
}

bool CVKSignUpFieldTable::IsShown(int index) {
    // An out-of-range index reports not shown instead of reading past the table.
    if (index < 0 || index >= SIGN_UP_FIELD_COUNT) {
        return false;
    }
    return IsShownValue(GetJoinValue(SIGN_UP_FIELDS[index].key));
}

// Only "1" is mandatory; "0" is shown but optional, and an empty or other value is neither.
bool CVKSignUpFieldTable::IsMandatory(const String& key) { return GetJoinValue(key).Equals(L"1", true); }

// Linear case-insensitive search over the twelve keys; the first match wins.
int CVKSignUpFieldTable::IndexOf(const String& key) {
    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        if (SIGN_UP_FIELDS[i].key.Equals(key, true)) {
            return i;
        }
    }
    return -1;
}

CVKSignUpFieldTable::Layout CVKSignUpFieldTable::MakeLayout() {
    VK_LOG_ENTRY();
    Layout layout;
    // Each key is read once, so both passes below see the same values.
    String values[SIGN_UP_FIELD_COUNT];
    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        values[i] = GetJoinValue(SIGN_UP_FIELDS[i].key);
    }

    // Pre-scan: the last shown row and whether one is optional.
    int lastShown = -1;
    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        // The news-letter row is a check box, not a grouped field, so it never becomes lastShown
        // and never makes the form count as having optional fields.
        if (!IsShownValue(values[i]) || i == SIGN_UP_FIELD_NEWS_LETTER) {
            continue;
        }
        if (values[i].Equals(L"0", true)) {
            layout.hasOptionalFields = true;
        }
        lastShown = i;
    }

    // Build pass.
    GroupStyle style = GROUP_STYLE_TOP;
    for (int i = 0; i < SIGN_UP_FIELD_COUNT; ++i) {
        if (!IsShownValue(values[i])) {
            continue;
        }
        if (i == lastShown) {
            // A last row that would open a group stands alone as SINGLE; otherwise it closes the
            // group as BOTTOM.
            style = style == GROUP_STYLE_TOP ? GROUP_STYLE_SINGLE : GROUP_STYLE_BOTTOM;
        }
        if (i == SIGN_UP_FIELD_NEWS_LETTER) {
            // The news-letter row leaves the style untouched, so the next shown field continues
            // the style left by the field before it.
            layout.newsLetterShown = true;
            continue;
        }
        layout.rows.push_back(Row{i, style});
        // Only shown rows get here, so a hidden password or birthDate row does not start a new
        // group.
        style = (i == SIGN_UP_FIELD_PASSWORD || i == SIGN_UP_FIELD_BIRTH_DATE) ? GROUP_STYLE_TOP : GROUP_STYLE_MIDDLE;
    }
    return layout;
}
