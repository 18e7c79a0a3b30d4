#pragma once

#include "AccountStore.h"
#include "Reply.h"
#include "Text.h"

namespace Servers {

// The account web pages. They are plain HTML: the programs show them in the platform's web control,
// where the page answers through the JavaScript bridge "MyJsBridge". Each bridge page carries the
// answer it would send as JSON in <script type="application/json" id="bridge-answer"> (and a
// cancel answer in id="bridge-cancel"), so that a driver can deliver it without running script.
class WebPages {
public:
    // GET /mobile/account/check.do: actionID "withJXOAuth2" is the page for sign-up with the maker's
    // existing account (answer from the settings "maker.*"), "NameCheckOAuth2" the identity-check
    // page (answer from "identity.*"), "FindPassword" the find-password page. With the setting
    // "accountPage.redirect" every one of them answers 302 to that address instead.
    static Reply AccountCheckPage(const Text::Pairs& query, AccountStore& store);
    // GET /mobile/account/serviceListWithOuter.do: the list of services.
    static Reply ServicesPage(const Text::Pairs& query);
};

}  // namespace Servers
