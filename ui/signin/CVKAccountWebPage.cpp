/*
 * Builds the addresses of the two account web pages and judges the addresses they lead to. A
 * staging host or a production base goes through MakeHttpsBase and GetPageAddress to give the page
 * address. MakeMakerAccountPageUrl or MakeIdentityPageUrl then add a query built from
 * GetQueryLanguageCode and GetQueryCountryCode. IsSameHttpsOrigin and IsWebAddress judge the
 * addresses a page asks for, and the two answer-key tables pair each bridge answer key with the
 * kind of value it carries. Every member is static and keeps no state.
 */
#include "CVKAccountWebPage.h"

#include "CJXHostNames.h"
#include "CJXUtil.h"
#include "CVKAppRepository.h"

#include <Tizen/Base/Utility/Uri.h>
#include <Tizen/Base/Utility/UrlEncoder.h>

using namespace Tizen::Base;
using Tizen::Base::Utility::Uri;
using Tizen::Base::Utility::UrlEncoder;

#define CVK_IDENTITY_HOST_NAME L"kr.account.varnek-account.example"

const wchar_t* const CVKAccountWebPage::BRIDGE_NAME = L"MyJsBridge";
const wchar_t* const CVKAccountWebPage::PAGE_PATH = L"/mobile/account/check.do";
const wchar_t* const CVKAccountWebPage::MAKER_ACCOUNT_SERVICE_ID = L"k2wq8v5n1d";
const wchar_t* const CVKAccountWebPage::IDENTITY_SERVICE_ID = L"q7rm21vx9k";
const wchar_t* const CVKAccountWebPage::MAKER_ACCOUNT_PRODUCTION_BASE = L"https://" CJX_JX_ACCOUNT_HOST_NAME;
const wchar_t* const CVKAccountWebPage::IDENTITY_PRODUCTION_BASE = L"https://" CVK_IDENTITY_HOST_NAME;

// Each row pairs an answer key with the kind of value it is checked as; both name keys share the
// name kind.
const CVKBridgeKey CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS[] = {
    {L"myEmail", BRIDGE_VALUE_EMAIL},
    {L"birthday", BRIDGE_VALUE_BIRTH_DATE},
    {L"firstName", BRIDGE_VALUE_NAME},
    {L"lastName", BRIDGE_VALUE_NAME},
    {L"countryCode", BRIDGE_VALUE_WORD},
    {L"checkNameCheck", BRIDGE_VALUE_WORD},
    {L"checkEmailValidation", BRIDGE_VALUE_WORD},
};

const CVKBridgeKey CVKAccountWebPage::IDENTITY_ANSWER_KEYS[] = {
    {L"close", BRIDGE_VALUE_WORD},
    {L"result", BRIDGE_VALUE_WORD},
    {L"familyName", BRIDGE_VALUE_NAME},
    {L"givenName", BRIDGE_VALUE_NAME},
    {L"birthDate", BRIDGE_VALUE_BIRTH_DATE},
    {L"nameCheckMethod", BRIDGE_VALUE_WORD},
    {L"CI", BRIDGE_VALUE_TOKEN},
    {L"DI", BRIDGE_VALUE_TOKEN},
    {L"closedAction", BRIDGE_VALUE_WORD},
};

// Breaks the build when a key is added to or removed from a table without changing its count in
// the header.
static_assert(sizeof(CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEYS) / sizeof(CVKBridgeKey) ==
                  CVKAccountWebPage::MAKER_ACCOUNT_ANSWER_KEY_COUNT,
              "seven keys");
static_assert(sizeof(CVKAccountWebPage::IDENTITY_ANSWER_KEYS) / sizeof(CVKBridgeKey) ==
                  CVKAccountWebPage::IDENTITY_ANSWER_KEY_COUNT,
              "nine keys");

namespace {

// A query value, percent-encoded; letters and digits stay as they are.
String QueryValue(const String& value) {
    String encoded;
    // A failed encoding gives an empty value, so the parameter is still written but with nothing
    // after its "=".
    if (IsFailed(UrlEncoder::Encode(value, L"UTF-8", encoded))) {
        return String();
    }
    return encoded;
}

int PortOf(const Uri& uri) { return uri.GetPort() < 0 ? 443 : uri.GetPort(); }

bool ParseHttps(const String& text, Uri& uri) {
    if (IsFailed(uri.SetUri(text))) {
        return false;
    }
    return uri.GetScheme().Equals(String(L"https"), false) && !uri.GetHost().IsEmpty() && uri.GetUserInfo().IsEmpty();
}

}  // namespace

String CVKAccountWebPage::GetStagingOrProductionPageAddress(const String& stagingHost, const wchar_t* pProductionBase) {
    // An empty staging host means production. A non-empty one that MakeHttpsBase refuses gives an
    // empty base and so an empty page address, not the production one.
    return GetPageAddress(stagingHost.IsEmpty() ? String(pProductionBase) : MakeHttpsBase(stagingHost));
}

String CVKAccountWebPage::GetPageAddress(const String& base) {
    if (base.IsEmpty()) {
        return String();
    }
    String page(base);
    page.Append(PAGE_PATH);
    return page;
}

String CVKAccountWebPage::MakeMakerAccountPageUrl(const String& page, const String& languageCode,
                                                  const String& countryCode) {
    if (page.IsEmpty()) {
        return String();
    }
    // The service id and action are written as they stand, and only the two codes pass through
    // QueryValue; with "en" and "FR" the query ends "languageCode=en&countryCode=FR&osVer=tizen".
    String url(page);
    url.Append(L"?serviceID=");
    url.Append(MAKER_ACCOUNT_SERVICE_ID);
    url.Append(L"&actionID=withJXOAuth2&languageCode=");
    url.Append(QueryValue(languageCode));
    url.Append(L"&countryCode=");
    url.Append(QueryValue(countryCode));
    url.Append(L"&osVer=tizen");
    return url;
}

String CVKAccountWebPage::MakeIdentityPageUrl(const String& page, const String& countryCode,
                                              const String& languageCode) {
    if (page.IsEmpty()) {
        return String();
    }
    String url(page);
    url.Append(L"?serviceID=");
    url.Append(IDENTITY_SERVICE_ID);
    url.Append(L"&actionID=NameCheckOAuth2&countryCode=");
    url.Append(QueryValue(countryCode));
    url.Append(L"&languageCode=");
    url.Append(QueryValue(languageCode));
    url.Append(L"&osVer=tizen");
    return url;
}

String CVKAccountWebPage::GetQueryCountryCode() {
    String country;
    CVKAppRepository* pRepository = CVKAppRepository::GetInstance();
    if (pRepository != nullptr) {
        country = pRepository->GetSelectedCountryCode();
    }
    // The device's country is read only when no country was selected, and with neither the result
    // is empty; either way "fr" becomes "FR".
    if (country.IsEmpty() && CJXUtil::GetInstance() != nullptr) {
        country = CJXUtil::GetInstance()->GetMccToISO3166_1();
    }
    country.ToUpperCase();
    return country;
}

String CVKAccountWebPage::GetQueryLanguageCode() {
    String language;
    if (CJXUtil::GetInstance() != nullptr) {
        language = CJXUtil::GetInstance()->GetDeviceLanguageCodeToISO639_1();
    }
    language.ToLowerCase();
    return language;
}

String CVKAccountWebPage::MakeHttpsBase(const String& configured) {
    String text(configured);
    text.Trim();
    if (text.IsEmpty()) {
        return String();
    }
    Uri uri;
    if (IsFailed(uri.SetUri(text))) {
        return String();
    }
    if (uri.GetScheme().IsEmpty() || !text.Contains(L"://")) {
        // A bare host, or "host:port" (which reads as a scheme): https in front.
        String withScheme(L"https://");
        withScheme.Append(text);
        text = withScheme;
    }
    if (!ParseHttps(text, uri) || !uri.GetQuery().IsEmpty() || !uri.GetFragment().IsEmpty()) {
        return String();
    }
    while (text.EndsWith(L"/")) {
        text.Remove(text.GetLength() - 1, 1);
    }
    return text;
}

bool CVKAccountWebPage::IsSameHttpsOrigin(const String& url, const String& trusted) {
    Uri page;
    Uri own;
    if (!ParseHttps(url, page) || !ParseHttps(trusted, own)) {
        return false;
    }
    // Hosts compare without case and ports after PortOf; the paths and queries of the two
    // addresses play no part.
    return page.GetHost().Equals(own.GetHost(), false) && PortOf(page) == PortOf(own);
}

bool CVKAccountWebPage::IsWebAddress(const String& url) {
    Uri uri;
    if (IsFailed(uri.SetUri(url))) {
        return false;
    }
    const String scheme = uri.GetScheme();
    return (scheme.Equals(String(L"http"), false) || scheme.Equals(String(L"https"), false)) &&
           !uri.GetHost().IsEmpty();
}

String CVKAccountWebPage::GetNameCheckMethodDigit(const String& method) {
    static const struct {
        const wchar_t* pMethod;
        const wchar_t* pDigit;
    } kMethods[] = {
        {L"SSN", L"1"}, {L"IPIN", L"2"}, {L"CARD", L"3"}, {L"PHONE", L"4"}, {L"KPI", L"5"},
    };
    for (const auto& row : kMethods) {
        // The argument true makes the comparison case-sensitive, so "ssn" gives an empty text.
        if (method.Equals(String(row.pMethod), true)) {
            return String(row.pDigit);
        }
    }
    return String();
}
