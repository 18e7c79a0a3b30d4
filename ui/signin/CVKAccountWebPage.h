#pragma once
// The two account web pages that answer through the JavaScript bridge
// "MyJsBridge": the page for sign-up with the maker's existing account and the
// identity-check page. Their addresses, the keys of their answers with the
// check of each value, the identity-check method table, and which pages the
// two web forms trust.
//
// Both pages are https pages: a configured host that is not https is refused,
// and a form trusts (navigation, bridge calls) only https pages of the host and
// port its own page came from.
#include "CVKJsBridgeAnswer.h"

#include <Tizen/Base/String.h>

class CVKAccountWebPage {
public:
    // The bridge both pages call.
    static const wchar_t* const BRIDGE_NAME;  // "MyJsBridge"
    // The path of both pages.
    static const wchar_t* const PAGE_PATH;  // "/mobile/account/check.do"
    // The service ids the pages are opened for.
    static const wchar_t* const MAKER_ACCOUNT_SERVICE_ID;  // "k2wq8v5n1d"
    static const wchar_t* const IDENTITY_SERVICE_ID;       // the package id "q7rm21vx9k"
    // Production bases (no trailing slash).
    static const wchar_t* const MAKER_ACCOUNT_PRODUCTION_BASE;
    static const wchar_t* const IDENTITY_PRODUCTION_BASE;
    // A requested page address this long or longer is logged as too long.
    static const int LONG_URL_LENGTH = 1024;

    // Answer of the page for sign-up with the maker's account: seven keys, in
    // the order the form stores them.
    static const CVKBridgeKey MAKER_ACCOUNT_ANSWER_KEYS[];
    static const int MAKER_ACCOUNT_ANSWER_KEY_COUNT = 7;
    // Answer of the identity-check page: nine keys.
    static const CVKBridgeKey IDENTITY_ANSWER_KEYS[];
    static const int IDENTITY_ANSWER_KEY_COUNT = 9;

    // base + PAGE_PATH; empty when base is empty (a refused host).
    static Tizen::Base::String GetPageAddress(const Tizen::Base::String& base);
    // The page's address on the stored staging host when there is one (read only from the
    // test property file, in developer mode), else on productionBase; empty when the staging
    // host is refused (MakeHttpsBase).
    static Tizen::Base::String GetStagingOrProductionPageAddress(const Tizen::Base::String& stagingHost,
                                                                 const wchar_t* pProductionBase);
    // page + "?serviceID=k2wq8v5n1d&actionID=withJXOAuth2&languageCode=" + language
    // + "&countryCode=" + country + "&osVer=tizen" (values percent-encoded; letters
    // stay as they are). Empty when page is empty.
    static Tizen::Base::String MakeMakerAccountPageUrl(const Tizen::Base::String& page,
                                                       const Tizen::Base::String& languageCode,
                                                       const Tizen::Base::String& countryCode);
    // page + "?serviceID=q7rm21vx9k&actionID=NameCheckOAuth2&countryCode=" + country
    // + "&languageCode=" + language + "&osVer=tizen". Empty when page is empty.
    static Tizen::Base::String MakeIdentityPageUrl(const Tizen::Base::String& page,
                                                   const Tizen::Base::String& countryCode,
                                                   const Tizen::Base::String& languageCode);
    // The query values: the selected country, else the device's country, upper-cased;
    // the device language as ISO 639-1, lower-cased.
    static Tizen::Base::String GetQueryCountryCode();
    static Tizen::Base::String GetQueryLanguageCode();

    // A base address from a configured host: "https://" is put in front of a
    // host without a scheme; an https address is kept (without a trailing "/");
    // anything else (another scheme, user information, a query, no host) is
    // refused and gives an empty text.
    static Tizen::Base::String MakeHttpsBase(const Tizen::Base::String& configured);
    // True when url is an https address on the same host (ignoring case) and
    // port as trusted, without user information.
    static bool IsSameHttpsOrigin(const Tizen::Base::String& url, const Tizen::Base::String& trusted);
    // True for an "http://" or "https://" address with a host.
    static bool IsWebAddress(const Tizen::Base::String& url);

    // The method digit of an identity check ("SSN" "1", "IPIN" "2", "CARD" "3",
    // "PHONE" "4", "KPI" "5"; exact match); empty for anything else.
    static Tizen::Base::String GetNameCheckMethodDigit(const Tizen::Base::String& method);

    CVKAccountWebPage() = delete;
};
