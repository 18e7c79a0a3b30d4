/*
 * Checks an e-mail address by splitting it at its last "@" with a regular expression and checking
 * only the domain part. A bracketed literal goes to InetAddressValidator, and anything else goes
 * to DomainValidator with the same allowLocal setting. Construct must run before any check; it
 * compiles the patterns into heap objects that the validator owns and deletes when destroyed.
 * MatchInto treats a pattern left null by a failed Construct as not matching.
 */
#include "EmailValidator.h"

#include "DomainValidator.h"
#include "InetAddressValidator.h"
#include "PrefixSqelog.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Utility/RegularExpression.h>

#include <new>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;
using namespace Tizen::Base::Utility;

const String SPECIAL_CHARS = LR"re([:cntrl:]\(\)<>@,;:'\\\"\.\[\])re";
const String VALID_CHARS = String(LR"re([^\s*)re") + SPECIAL_CHARS + L"]*";
const String QUOTED_USER = LR"re(("[^"]*"))re";
const String WORD = String(L"((") + VALID_CHARS + L"|')+|" + QUOTED_USER + L")";
const String USER_REGEX = String(L"^s*") + WORD + LR"re((\.)re" + WORD + L")*$";
const String EMAIL_REGEX = LR"re(^\s*?(.+)@(.+?)\s*$)re";
const String IP_DOMAIN_REGEX = LR"re(^\[(.*)\]$)re";
const String LEGAL_ASCII_REGEX = LR"re(^[\x00-\x7F]+$)re";

namespace {
const unsigned long kCaseSensitive = 2;

// When Construct fails, the object stays in pExpression, so the member still owns it and the
// destructor deletes it. When allocation fails, the member is null.
result Compile(RegularExpression*& pExpression, const String& pattern) {
    pExpression = new (std::nothrow) RegularExpression();
    if (pExpression == nullptr) {
        return E_OUT_OF_MEMORY;
    }
    return pExpression->Construct(pattern, kCaseSensitive);
}
}  // namespace

EmailValidator::EmailValidator() : EmailValidator(false) {}

EmailValidator::EmailValidator(bool allowLocal)
    : __allowLocal(allowLocal),
      __pAsciiPattern(nullptr),
      __pEmailPattern(nullptr),
      __pIpDomainPattern(nullptr),
      __pUserPattern(nullptr) {
    VK_LOG_ENTRY();
}

EmailValidator::~EmailValidator() {
    VK_LOG_ENTRY();
    delete __pAsciiPattern;
    delete __pEmailPattern;
    delete __pIpDomainPattern;
    delete __pUserPattern;
}

// Stops at the first failure, leaving the later patterns null; checks that use them then see no
// match.
result EmailValidator::Construct() {
    VK_LOG_ENTRY();
    result r = Compile(__pAsciiPattern, LEGAL_ASCII_REGEX);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s MATCH_ASCII_PATTERN Construct Failed %s", __PRETTY_FUNCTION__,
                        GetErrorMessage(r));
        return r;
    }
    r = Compile(__pEmailPattern, EMAIL_REGEX);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s EMAIL_PATTERN Construct Failed %s", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return r;
    }
    r = Compile(__pUserPattern, USER_REGEX);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s USER_PATTERN Construct Failed %s", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return r;
    }
    r = Compile(__pIpDomainPattern, IP_DOMAIN_REGEX);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s IP_DOMAIN_PATTERN Construct Failed %s", __PRETTY_FUNCTION__,
                        GetErrorMessage(r));
        return r;
    }
    return E_SUCCESS;
}

bool EmailValidator::MatchInto(RegularExpression* pExpression, const String& text, ArrayList& list) {
    return pExpression != nullptr && pExpression->Match(text, true, &list);
}

bool EmailValidator::isValid(String email) {
    VK_LOG_ENTRY();
    if (email.IsEmpty()) {
        AppLog("[VKApp][EV] %s em is null ", __PRETTY_FUNCTION__);
        return false;
    }
    ArrayList list(SingleObjectDeleter);
    result r = list.Construct(10);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s emailMatcher Construct Failed %s", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return false;
    }
    if (!MatchInto(__pEmailPattern, email, list) || list.GetCount() == 0) {
        return false;
    }
    if (email.EndsWith(L".")) {
        AppLog("[VKApp][EV] %s em em.EndsWith(.) ", __PRETTY_FUNCTION__);
        return false;
    }
    // Item 2 of the list is taken as the domain group.
    const String* pDomain = dynamic_cast<const String*>(list.GetAt(2));
    if (pDomain == nullptr || !isValidDomain(*pDomain)) {
        AppLog("[VKApp][EV] %s em em.isValidDomain failed ", __PRETTY_FUNCTION__);
        return false;
    }
    return true;
}

bool EmailValidator::isValidDomain(String domain) {
    VK_LOG_ENTRY();
    if (domain.IsEmpty()) {
        return false;
    }
    InetAddressValidator inetAddressValidator;
    DomainValidator domainValidator(__allowLocal);
    ArrayList list(SingleObjectDeleter);
    result r = list.Construct(10);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s  ipDomainMatcher Construct failed %s ", __PRETTY_FUNCTION__,
                        GetErrorMessage(r));
        return false;
    }
    MatchInto(__pIpDomainPattern, domain, list);
    if (list.GetCount() > 0) {
        const String* pInside = dynamic_cast<const String*>(list.GetAt(1));
        return pInside != nullptr && inetAddressValidator.isValid(*pInside);
    }
    return domainValidator.isValid(domain);
}

bool EmailValidator::isValidUser(String user) {
    VK_LOG_ENTRY();
    if (user.IsEmpty()) {
        return false;
    }
    ArrayList list(SingleObjectDeleter);
    result r = list.Construct(10);
    if (IsFailed(r)) {
        AppLogException("[VKApp][EV] %s  UserMatcher Construct failed %s ", __PRETTY_FUNCTION__, GetErrorMessage(r));
        return false;
    }
    bool matched = MatchInto(__pUserPattern, user, list);
    // Each captured item is only logged; the result needs both a match and at least one captured
    // item.
    for (int i = 0; i < list.GetCount(); ++i) {
        const String* p = dynamic_cast<const String*>(list.GetAt(i));
        AppLog("[VKApp][EV] USER_PATTERN str i %d %ls", i, p != nullptr ? p->GetPointer() : L"");
    }
    return matched && list.GetCount() > 0;
}
