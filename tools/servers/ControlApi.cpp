/*
 * Routes each control request to the servers' request record, failure rules or reset, or to the
 * account store, using the path text after the prefix and the HTTP method, and answers in JSON.
 * Handle parses the body once before routing, so a body that is not JSON gets 400 from every
 * endpoint, even ones that read no body. Each branch checks its input before it changes any state.
 * Any method and path pair that matches no branch gets 404.
 */
#include "ControlApi.h"

#include "AccountServers.h"
#include "RequestCatalogue.h"
#include "Text.h"

#include <nlohmann/json.hpp>

namespace Servers {
namespace {

// Indent 2; error_handler_t::replace turns invalid UTF-8 in stored strings into replacement
// characters instead of throwing while dumping.
Reply JsonReply(const nlohmann::json& j, int status = 200) {
    return Reply::Json(j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), status);
}

Reply Problem(int status, const std::string& message) { return JsonReply({{"error", message}}, status); }

bool ParseBody(const std::string& body, nlohmann::json& out) {
    // With exceptions off, bad JSON gives a discarded value instead of a throw; an empty body is
    // read as "{}" so bodiless endpoints still parse.
    out = nlohmann::json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    return !out.is_discarded();
}

// Keeps only two-string arrays and drops any other item without an error, e.g.
// [["GB","234"],["X"],5] gives a single pair.
std::vector<AccountStore::NameValue> PairsFromJson(const nlohmann::json& j) {
    std::vector<AccountStore::NameValue> out;
    for (const auto& item : j) {
        if (item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_string()) {
            out.emplace_back(item[0].get<std::string>(), item[1].get<std::string>());
        }
    }
    return out;
}

}  // namespace

ControlApi::ControlApi(AccountServers& servers) : servers_(servers) {}

Reply ControlApi::Handle(const std::string& method, const std::string& path, const std::string& query,
                         const std::string& body) {
    // Precondition from the header: path starts with kPrefix, e.g. "/__control/tokens/expire"
    // gives "tokens/expire".
    const std::string what = path.substr(std::string(kPrefix).size());
    const auto params = Text::ParseForm(query);
    nlohmann::json in;
    if (!ParseBody(body, in)) {
        return Problem(400, "the body is not JSON");
    }
    AccountStore& store = servers_.Store();

    if (what == "requests" && method == "GET") {
        const std::string kind = Text::Find(params, "kind");
        nlohmann::json list = nlohmann::json::array();
        // An absent or empty kind parameter lists every recorded request; otherwise only that
        // kind.
        for (const auto& r : kind.empty() ? servers_.Requests() : servers_.Requests(kind)) {
            list.push_back(r.ToJson());
        }
        return JsonReply({{"requests", list}});
    }
    if (what == "requests" && method == "DELETE") {
        servers_.ClearRequests();
        return JsonReply({{"ok", true}});
    }
    if (what == "reset" && method == "POST") {
        // Only the query value state=1 passes true; a missing parameter or any other value passes
        // false.
        servers_.Reset(Text::Find(params, "state") == "1");
        return JsonReply({{"ok", true}});
    }
    if (what == "failures" && method == "GET") {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& f : servers_.Failures()) {
            list.push_back(f.ToJson());
        }
        return JsonReply({{"failures", list}});
    }
    if (what == "failures" && method == "POST") {
        FailureRule rule;
        std::string error;
        if (!FailureRule::FromJson(in, rule, error)) {
            return Problem(400, error);
        }
        // "*" matches every kind; any other name must exist in the catalogue, so a misspelt kind
        // is refused instead of being stored as a rule that never matches.
        if (rule.kind != "*" && RequestCatalogue::ByName(rule.kind) == nullptr) {
            return Problem(400, "unknown request kind " + rule.kind);
        }
        servers_.AddFailure(rule);
        return JsonReply({{"ok", true}, {"rule", rule.ToJson()}});
    }
    if (what == "failures" && method == "DELETE") {
        servers_.ClearFailures();
        return JsonReply({{"ok", true}});
    }
    if (what == "state" && method == "GET") {
        return JsonReply(store.Snapshot());
    }
    if (what == "users" && method == "POST") {
        UserRecord user;
        std::string error;
        if (!UserRecord::FromJson(in, user, error)) {
            return Problem(400, error);
        }
        if (!store.AddUser(user, error)) {
            // 409 because AddUser refuses a login id or user id that is already taken.
            return Problem(409, error);
        }
        return JsonReply({{"userId", user.userId}}, 201);
    }
    if (what == "users" && method == "PUT") {
        // Changes the given keys of the user named by "loginId" (or "userId").
        std::optional<UserRecord> user;
        // When both keys are present, userId wins over loginId.
        if (in.contains("userId") && in["userId"].is_string()) {
            user = store.FindUserById(in["userId"].get<std::string>());
        } else if (in.contains("loginId") && in["loginId"].is_string()) {
            user = store.FindUserByLogin(in["loginId"].get<std::string>());
        }
        if (!user) {
            return Problem(404, "no such user");
        }
        // The body is applied as a JSON merge patch over the stored user: keys in the body replace
        // those keys, a null value removes one, and FromJson then checks the whole record again.
        nlohmann::json merged = user->ToJson();
        merged.merge_patch(in);
        UserRecord changed;
        std::string error;
        if (!UserRecord::FromJson(merged, changed, error)) {
            return Problem(400, error);
        }
        // The stored id is restored after the merge, so a userId in the body only selects the user
        // and cannot rename it.
        changed.userId = user->userId;
        if (!store.UpdateUser(changed)) {
            return Problem(409, "the user cannot be changed (login id taken?)");
        }
        return JsonReply({{"userId", changed.userId}});
    }
    if (what == "clients" && method == "POST") {
        if (!in.contains("clientId") || !in["clientId"].is_string() || !in.contains("secret") ||
            !in["secret"].is_string()) {
            return Problem(400, "clientId and secret are needed");
        }
        store.AddClient(in["clientId"].get<std::string>(), in["secret"].get<std::string>());
        return JsonReply({{"ok", true}});
    }
    if (what == "settings" && method == "POST") {
        if (!in.is_object()) {
            return Problem(400, "settings are a JSON object of texts");
        }
        // All values are checked in a first pass before any is stored, so one non-string value
        // leaves every setting unchanged.
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (!it.value().is_string()) {
                return Problem(400, "setting " + it.key() + " is not a text");
            }
        }
        for (auto it = in.begin(); it != in.end(); ++it) {
            store.SetSetting(it.key(), it.value().get<std::string>());
        }
        return JsonReply({{"ok", true}});
    }
    if (what == "legal" && method == "POST") {
        if (!in.contains("path") || !in["path"].is_string() || !in.contains("text") || !in["text"].is_string()) {
            return Problem(400, "path and text are needed");
        }
        store.SetLegalText(in["path"].get<std::string>(), in["text"].get<std::string>());
        return JsonReply({{"ok", true}});
    }
    if (what == "lists" && method == "POST") {
        // Each list is replaced only when its key is present; the other lists stay as they were.
        if (in.contains("countries")) store.SetCountries(PairsFromJson(in["countries"]));
        if (in.contains("signUpFields")) store.SetSignUpFields(PairsFromJson(in["signUpFields"]));
        if (in.contains("specialTerms")) store.SetSpecialTerms(PairsFromJson(in["specialTerms"]));
        return JsonReply({{"ok", true}});
    }
    if (what == "tokens/expire" && method == "POST") {
        // Only all=1 includes user authentication tokens.
        store.ExpireTokens(Text::Find(params, "all") == "1");
        return JsonReply({{"ok", true}});
    }
    if (what == "kinds" && method == "GET") {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& k : RequestCatalogue::All()) {
            // Reply and error formats are sent as names, not as enum values.
            list.push_back({{"kind", k.name},
                            {"role", k.role},
                            {"method", k.method},
                            {"path", k.pathPattern},
                            {"reply", RequestCatalogue::FormatName(k.reply)},
                            {"error", RequestCatalogue::FormatName(k.error)}});
        }
        return JsonReply({{"kinds", list}});
    }
    return Problem(404, "no control endpoint " + method + " " + path);
}

}  // namespace Servers
