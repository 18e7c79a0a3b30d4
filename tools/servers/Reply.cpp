/*
 * Builds the servers' replies. Each factory sets a status, a UTF-8 content type and a body, and
 * leaves location empty, except Redirect. Error chooses the body shape from the ReplyFormat and
 * escapes or repairs the code and message, so that the XML, JSON or HTML stays well formed
 * whatever bytes they hold.
 */
#include "Reply.h"

#include "Text.h"

#include <nlohmann/json.hpp>

namespace Servers {

Reply Reply::Xml(const std::string& body, int status) { return {status, "text/xml; charset=UTF-8", body, ""}; }

Reply Reply::Json(const std::string& body, int status) { return {status, "application/json; charset=UTF-8", body, ""}; }

Reply Reply::Text(const std::string& body, int status) { return {status, "text/plain; charset=UTF-8", body, ""}; }

Reply Reply::Html(const std::string& body, int status) { return {status, "text/html; charset=UTF-8", body, ""}; }

Reply Reply::Redirect(const std::string& location) {
    // The location is escaped only inside the HTML href attribute; the location field below keeps
    // it unescaped.
    Reply reply =
        Html("<!DOCTYPE html><html><body><a href=\"" + Text::HtmlEscape(location) + "\">Moved</a></body></html>", 302);
    reply.location = location;
    return reply;
}

Reply Reply::Error(ReplyFormat format, int status, const std::string& code, const std::string& message) {
    switch (format) {
        case ReplyFormat::Xml:
            return Xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><error><code>" + Text::XmlEscape(code) +
                           "</code><message>" + Text::XmlEscape(message) + "</message></error>",
                       status);
        case ReplyFormat::Json: {
            // ordered_json keeps insertion order, so the body lists error, error_code and
            // error_description in that order rather than sorted.
            nlohmann::ordered_json j;
            j["error"] = "server_error";
            j["error_code"] = Text::ValidUtf8(code);
            j["error_description"] = Text::ValidUtf8(message);
            return Json(j.dump(), status);
        }
        // Text and Html both leave the switch and share the HTML page built below.
        case ReplyFormat::Text:
        case ReplyFormat::Html: break;
    }
    return Html("<HTML><HEAD><TITLE>Error " + std::to_string(status) + "</TITLE></HEAD><BODY><P>" +
                    Text::HtmlEscape(code) + ": " + Text::HtmlEscape(message) + "</P></BODY></HTML>",
                status);
}

}  // namespace Servers
