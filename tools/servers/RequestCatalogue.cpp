/*
 * Maps a request's method and path to one entry of a fixed table of request kinds. On first use
 * the table is compiled once into regular expressions. Identify scans the entries in table order
 * and returns the first whose method is equal and whose pattern matches the whole path, handing
 * back the captured groups percent-decoded. ByName finds an entry by its name, and FormatName
 * gives a reply format's lower-case name. Every returned pointer points into the static table and
 * stays valid for the life of the program.
 */
#include "RequestCatalogue.h"

#include "Text.h"

#include <cstring>
#include <regex>

namespace Servers {
namespace {

using F = ReplyFormat;

// Identify returns the first entry that fits, and regex_match anchors each pattern at both ends.
// So PUT "/profile/user/user" is modify-user-info while PUT "/profile/user/user/password" is
// change-password. The account-page pattern accepts one or two leading slashes.
const std::vector<RequestKind> kKinds = {
    // authentication server
    {"sign-in", "auth", "POST", "/auth/oauth2/requestAuthentication", F::Json, F::Json},
    {"deauthenticate", "auth", "POST", "/auth/oauth2/deauthenticate", F::Json, F::Json},
    {"auth-with-device", "auth", "POST", "/auth/oauth2/authWithAddUserDevice", F::Json, F::Json},
    {"authorize", "auth", "GET", "/auth/oauth2/authorize", F::Json, F::Json},
    // profile server
    {"checklist", "profile", "POST", "/profile/user/user/requestTncMandatory", F::Xml, F::Xml},
    {"change-password", "profile", "PUT", "/profile/user/user/password", F::Xml, F::Xml},
    {"confirm-password", "profile", "POST", "/profile/user/user/confirm", F::Xml, F::Xml},
    {"create-account", "profile", "POST", "/profile/user/user/device", F::Xml, F::Xml},
    {"email-duplication", "profile", "POST", "/profile/user/user/userid", F::Xml, F::Xml},
    {"check-plus-mobile", "profile", "POST", "/profile/user/user/checkplusMobile", F::Xml, F::Xml},
    {"modify-user-info", "profile", "PUT", "/profile/user/user", F::Xml, F::Xml},
    {"check-real-name", "profile", "POST", "/profile/user/checkplus/mobile", F::Xml, F::Xml},
    {"country-list", "profile", "GET", "/profile/user/countries/list", F::Xml, F::Json},
    {"user-info", "profile", "GET", "/profile/tapi10/member/([^/]+)", F::Xml, F::Xml},
    {"register-device", "profile", "POST", "/profile/user/([^/]+)/devices", F::Text, F::Xml},
    {"delete-device", "profile", "DELETE", "/profile/user/([^/]+)/devices/([^/]+)", F::Xml, F::Xml},
    // account web server
    {"sign-up-fields", "account", "POST", "/membership/api/getUserCreateField.do", F::Xml, F::Xml},
    {"email-domain", "account", "POST", "/membership/api/getMailUrl.do", F::Xml, F::Xml},
    {"special-terms-list", "account", "POST", "/membership/api/getSpecialTermsList2.do", F::Xml, F::Xml},
    {"resend-email", "account", "POST", "/account/activation/accountActivationMailSend.do", F::Xml, F::Xml},
    {"account-page", "account", "GET", "/{1,2}mobile/account/check\\.do", F::Html, F::Html},
    {"services-page", "account", "GET", "/mobile/account/serviceListWithOuter\\.do", F::Html, F::Html},
    // licence/rule server
    {"country-zone", "license", "GET", "/license/rule/getMyCountryZone", F::Xml, F::Json},
    // legal-text host
    {"legal-text", "legal", "GET", "/contents/legal/.+", F::Text, F::Html},
};

// kind points into kKinds, a static vector that is never changed after start, so the pointer
// cannot dangle.
struct Compiled {
    const RequestKind* kind;
    std::regex pattern;
};

const std::vector<Compiled>& CompiledKinds() {
    // A function-local static is initialised exactly once, even when threads make their first call
    // at the same time, so the regexes are compiled only once.
    static const std::vector<Compiled> compiled = [] {
        std::vector<Compiled> out;
        for (const auto& k : kKinds) {
            out.push_back({&k, std::regex(k.pathPattern, std::regex::ECMAScript)});
        }
        return out;
    }();
    return compiled;
}

}  // namespace

const std::vector<RequestKind>& RequestCatalogue::All() { return kKinds; }

const RequestKind* RequestCatalogue::Identify(const std::string& method, const std::string& path,
                                              std::vector<std::string>* captures) {
    // The method comparison is exact and case-sensitive, so a method of "get" matches no entry.
    for (const auto& c : CompiledKinds()) {
        if (method != c.kind->method) {
            continue;
        }
        std::smatch m;
        // Both the patterns and the path are undecoded, so an escaped slash such as %2F stays
        // inside one [^/]+ segment.
        if (std::regex_match(path, m, c.pattern)) {
            if (captures != nullptr) {
                // captures is cleared only when a kind matches; when nothing matches it keeps its
                // earlier contents.
                captures->clear();
                for (std::size_t i = 1; i < m.size(); ++i) {
                    // Group 0, the whole match, is skipped. Example: DELETE
                    // "/profile/user/ab%20c/devices/d1" gives {"ab c", "d1"}; '+' stays as it is
                    // because plusIsSpace is false.
                    captures->push_back(Text::PercentDecode(m[i].str(), false));
                }
            }
            return c.kind;
        }
    }
    return nullptr;
}

// Names are compared exactly and case-sensitively; the names in the table are all distinct.
const RequestKind* RequestCatalogue::ByName(const std::string& name) {
    for (const auto& k : kKinds) {
        if (name == k.name) {
            return &k;
        }
    }
    return nullptr;
}

// The switch names every enumerator, so the trailing return is reached only for a value cast from
// an integer outside the enum.
const char* RequestCatalogue::FormatName(ReplyFormat format) {
    switch (format) {
        case ReplyFormat::Xml: return "xml";
        case ReplyFormat::Json: return "json";
        case ReplyFormat::Text: return "text";
        case ReplyFormat::Html: return "html";
    }
    return "text";
}

}  // namespace Servers
