/*
 * Builds the account HTML pages. Page wraps content under an escaped title. BridgePage adds
 * Continue and Cancel buttons and two JSON script blocks; a small script posts the text of one of
 * those blocks to MyJsBridge. AccountCheckPage first honours the redirect setting, then picks a
 * page by actionID.
 */
#include "WebPages.h"

#include <nlohmann/json.hpp>

namespace Servers {
namespace {

// JSON that can stand inside a <script> element.
std::string ScriptJson(const nlohmann::ordered_json& j) {
    // Compact output. Invalid UTF-8 is replaced with U+FFFD rather than throwing.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "\\u003c";
        } else if (c == '>') {
            out += "\\u003e";
        } else if (c == '&') {
            out += "\\u0026";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The title is escaped in both places, but content goes in as given. Callers must escape any text
// they put into it.
std::string Page(const std::string& title, const std::string& content) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + Text::HtmlEscape(title) +
           "</title><meta name=\"viewport\" content=\"width=device-width\"></head><body><h1>" +
           Text::HtmlEscape(title) + "</h1>" + content + "</body></html>";
}

// The answer() script posts the element's textContent. It calls postMessage when the bridge is an
// object that has one, and otherwise calls the bridge as a function.
std::string BridgePage(const std::string& title, const std::string& text, const nlohmann::ordered_json& answer,
                       const nlohmann::ordered_json& cancel) {
    const std::string content =
        "<p>" + Text::HtmlEscape(text) +
        "</p>"
        "<button id=\"confirm\" onclick=\"answer('bridge-answer')\">Continue</button> "
        "<button id=\"cancel\" onclick=\"answer('bridge-cancel')\">Cancel</button>"
        "<script type=\"application/json\" id=\"bridge-answer\">" +
        ScriptJson(answer) +
        "</script>"
        "<script type=\"application/json\" id=\"bridge-cancel\">" +
        ScriptJson(cancel) +
        "</script>"
        "<script>function answer(id){var text=document.getElementById(id).textContent;"
        "if(window.MyJsBridge&&window.MyJsBridge.postMessage){window.MyJsBridge.postMessage(text);}"
        "else if(window.MyJsBridge){window.MyJsBridge(text);}}</script>";
    return Page(title, content);
}

}  // namespace

Reply WebPages::AccountCheckPage(const Text::Pairs& query, AccountStore& store) {
    // The redirect is checked before actionID, so once set it applies even to unknown or missing
    // actions.
    const std::string redirect = store.Setting("accountPage.redirect");
    if (!redirect.empty()) {
        return Reply::Redirect(redirect);
    }
    const std::string action = Text::Find(query, "actionID");
    if (action == "withJXOAuth2") {
        nlohmann::ordered_json answer;
        // ordered_json keeps insertion order, so the posted JSON lists the keys in this order.
        // Each value is read from the setting "maker.<key>".
        for (const char* key : {"myEmail", "birthday", "firstName", "lastName", "countryCode", "checkNameCheck",
                                "checkEmailValidation"}) {
            answer[key] = Text::ValidUtf8(store.Setting(std::string("maker.") + key));
        }
        // Cancelling posts an empty object, "{}".
        const nlohmann::ordered_json cancel = nlohmann::ordered_json::object();
        return Reply::Html(BridgePage("Sign in with your existing account",
                                      "Signed in as " + store.Setting("maker.myEmail") + ".", answer, cancel));
    }
    if (action == "NameCheckOAuth2") {
        nlohmann::ordered_json answer;
        // "close" and "result" are strings, not JSON booleans. closedAction is added after the
        // identity fields, so it comes last.
        answer["close"] = "Y";
        answer["result"] = "true";
        for (const char* key : {"familyName", "givenName", "birthDate", "nameCheckMethod", "CI", "DI"}) {
            answer[key] = Text::ValidUtf8(store.Setting(std::string("identity.") + key));
        }
        answer["closedAction"] = "NameCheckSuccess";
        nlohmann::ordered_json cancel;
        cancel["close"] = "Y";
        cancel["result"] = "false";
        cancel["closedAction"] = "cancel";
        // The countryCode from the query ends up in the page text, which BridgePage escapes.
        return Reply::Html(BridgePage(
            "Identity check", "Confirm your identity to continue (country " + Text::Find(query, "countryCode") + ").",
            answer, cancel));
    }
    if (action == "FindPassword") {
        return Reply::Html(Page("Find your e-mail address or password",
                                "<p>Enter the e-mail address of your account to reset the password.</p>"
                                "<form><input type=\"email\" name=\"email\"><button>Send</button></form>"));
    }
    // Also reached when actionID is absent.
    return Reply::Error(ReplyFormat::Html, 404, "ERR_0000", "Unknown actionID");
}

Reply WebPages::ServicesPage(const Text::Pairs& query) {
    // Escaped here because Page inserts content unescaped.
    return Reply::Html(Page("Varnek services", "<ul><li>Store</li><li>Cloud</li><li>Messages</li></ul><p>Country: " +
                                                   Text::HtmlEscape(Text::Find(query, "countryCode")) + "</p>"));
}

}  // namespace Servers
