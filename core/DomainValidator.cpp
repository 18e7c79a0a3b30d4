/*
 * Checks host names in two stages. A whole-name pattern of dot-separated labels must end in an
 * alphabetic top label, and that label is then looked up in fixed lists of infrastructure, generic
 * and country-code domains. Local names count only for a validator built with allowLocal, which
 * also admits a single bare label as a fallback. Each isValid call compiles its patterns afresh,
 * so nothing is kept between calls.
 */
#include "DomainValidator.h"

#include "PrefixSqelog.h"
#include "RegexValidator.h"

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Log.h>

using namespace Tizen::Base;
using namespace Tizen::Base::Collection;

// A label starts and ends with a letter or digit, with hyphens only inside, so "a-b" passes and
// "-ab" or "ab-" fail.
const String DomainValidator::DOMAIN_LABEL_REGEX = L"[0-9a-zA-Z](?>[0-9a-zA-Z-]*[0-9a-zA-Z])*";
const String DomainValidator::TOP_LABEL_REGEX = L"[a-zA-Z]{2,}";
// Defined after the two patterns it joins: within one file, static objects initialize in order of
// definition, so moving it above them would join unbuilt strings. "mail.example.com" matches, with
// "com" as its one capture.
const String DomainValidator::DOMAIN_NAME_REGEX =
    String(L"^(?:") + DomainValidator::DOMAIN_LABEL_REGEX + L"\\.)+" + L"(" + DomainValidator::TOP_LABEL_REGEX + L")$";

const String INFRASTRUCTURE_TLDS[2] = {L"arpa", L"root"};
const String LOCAL_TLDS[2] = {L"localhost", L"localdomain"};
const String GENERIC_TLDS[20] = {L"aero", L"asia",   L"biz",    L"cat",  L"com", L"coop", L"info",
                                 L"jobs", L"mobi",   L"museum", L"name", L"net", L"org",  L"pro",
                                 L"tel",  L"travel", L"gov",    L"edu",  L"mil", L"int"};
const String COUNTRY_CODE_TLDS[249] = {
    L"ac", L"ad", L"ae", L"af", L"ag", L"ai", L"al", L"am", L"an", L"ao", L"aq", L"ar", L"as", L"at", L"au", L"aw",
    L"ax", L"az", L"ba", L"bb", L"bd", L"be", L"bf", L"bg", L"bh", L"bi", L"bj", L"bm", L"bn", L"bo", L"br", L"bs",
    L"bt", L"bv", L"bw", L"by", L"bz", L"ca", L"cc", L"cd", L"cf", L"cg", L"ch", L"ci", L"ck", L"cl", L"cm", L"cn",
    L"co", L"cr", L"cu", L"cv", L"cx", L"cy", L"cz", L"de", L"dj", L"dk", L"dm", L"do", L"dz", L"ec", L"ee", L"eg",
    L"er", L"es", L"et", L"eu", L"fi", L"fj", L"fk", L"fm", L"fo", L"fr", L"ga", L"gb", L"gd", L"ge", L"gf", L"gg",
    L"gh", L"gi", L"gl", L"gm", L"gn", L"gp", L"gq", L"gr", L"gs", L"gt", L"gu", L"gw", L"gy", L"hk", L"hm", L"hn",
    L"hr", L"ht", L"hu", L"id", L"ie", L"il", L"im", L"in", L"io", L"iq", L"ir", L"is", L"it", L"je", L"jm", L"jo",
    L"jp", L"ke", L"kg", L"kh", L"ki", L"km", L"kn", L"kp", L"kr", L"kw", L"ky", L"kz", L"la", L"lb", L"lc", L"li",
    L"lk", L"lr", L"ls", L"lt", L"lu", L"lv", L"ly", L"ma", L"mc", L"md", L"me", L"mg", L"mh", L"mk", L"ml", L"mm",
    L"mn", L"mo", L"mp", L"mq", L"mr", L"ms", L"mt", L"mu", L"mv", L"mw", L"mx", L"my", L"mz", L"na", L"nc", L"ne",
    L"nf", L"ng", L"ni", L"nl", L"no", L"np", L"nr", L"nu", L"nz", L"om", L"pa", L"pe", L"pf", L"pg", L"ph", L"pk",
    L"pl", L"pm", L"pn", L"pr", L"ps", L"pt", L"pw", L"py", L"qa", L"re", L"ro", L"rs", L"ru", L"rw", L"sa", L"sb",
    L"sc", L"sd", L"se", L"sg", L"sh", L"si", L"sj", L"sk", L"sl", L"sm", L"sn", L"so", L"sr", L"st", L"su", L"sv",
    L"sy", L"sz", L"tc", L"td", L"tf", L"tg", L"th", L"tj", L"tk", L"tl", L"tm", L"tn", L"to", L"tp", L"tr", L"tt",
    L"tv", L"tw", L"tz", L"ua", L"ug", L"uk", L"um", L"us", L"uy", L"uz", L"va", L"vc", L"ve", L"vg", L"vi", L"vn",
    L"vu", L"wf", L"ws", L"ye", L"yt", L"yu", L"za", L"zm", L"zw"};

DomainValidator::DomainValidator(bool allowLocal) : __allowLocal(allowLocal) { VK_LOG_ENTRY(); }

DomainValidator::~DomainValidator() { VK_LOG_ENTRY(); }

bool DomainValidator::isValid(String domain) {
    VK_LOG_ENTRY();
    RegexValidator domainRegex(DOMAIN_NAME_REGEX);
    if (IsFailed(domainRegex.Construct())) {
        AppLogException("[VKApp][DV] %s __pDomainRegex Construct Failed ", __PRETTY_FUNCTION__);
        return false;
    }
    // Whatever match puts first into groups is taken as the top label and looked up. A name that
    // fits the pattern but has an unknown top label fails here without trying the local fallback.
    ArrayList groups(SingleObjectDeleter);
    if (domainRegex.match(domain, groups) && groups.GetCount() > 0) {
        const String* pTop = dynamic_cast<const String*>(groups.GetAt(0));
        return pTop != nullptr && isValidTld(*pTop);
    }
    if (!__allowLocal) {
        return false;
    }
    RegexValidator hostnameRegex(DOMAIN_LABEL_REGEX);
    if (IsFailed(hostnameRegex.Construct())) {
        AppLogException("[VKApp][DV] %s __pHostnameRegex Construct Failed ", __PRETTY_FUNCTION__);
        return false;
    }
    return hostnameRegex.isValid(domain);
}

bool DomainValidator::isValidTld(String tld) {
    VK_LOG_ENTRY();
    // Local names are tried first and only with allowLocal, so "localhost" as a top label is
    // rejected otherwise.
    if (__allowLocal && isValidLocalTld(tld)) {
        return true;
    }
    return isValidInfrastructureTld(tld) || isValidGenericTld(tld) || isValidCountryCodeTld(tld);
}

bool DomainValidator::isValidLocalTld(String tld) { return CheckValidTld(tld, LOCAL_TLDS, 2); }

bool DomainValidator::isValidInfrastructureTld(String tld) { return CheckValidTld(tld, INFRASTRUCTURE_TLDS, 2); }

bool DomainValidator::isValidGenericTld(String tld) { return CheckValidTld(tld, GENERIC_TLDS, 20); }

bool DomainValidator::isValidCountryCodeTld(String tld) { return CheckValidTld(tld, COUNTRY_CODE_TLDS, 249); }

// Lowercases, then compares case-insensitively against the first count entries. Count must not
// exceed the table's length, and each caller passes the declared size.
bool DomainValidator::CheckValidTld(String tld, const String* pTable, int count) {
    VK_LOG_ENTRY();
    if (pTable == nullptr) {
        return false;
    }
    String lower;
    tld.ToLowerCase(lower);
    for (int i = 0; i < count; ++i) {
        if (lower.Equals(pTable[i], false)) {
            return true;
        }
    }
    return false;
}

// Strips exactly one leading dot: ".com" gives "com" and "..com" gives ".com".
String DomainValidator::chompLeadingDot(String text) {
    VK_LOG_ENTRY();
    if (text.StartsWith(L".")) {
        String rest;
        text.SubString(1, rest);
        return rest;
    }
    return text;
}
