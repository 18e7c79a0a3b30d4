// What one transfer of the HTTP client sends and has received (see _HttpTransfer.h).
#include "_HttpTransfer.h"

#include <Sim/HttpScript.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Tizen { namespace Net { namespace Http {

namespace {

// Drops every trailing CR and LF, so "Host: a\r\n" and "Host: a\n" both become "Host: a".
std::string TrimLineEnd(const char* p, std::size_t n) {
    while (n > 0 && (p[n - 1] == '\r' || p[n - 1] == '\n')) --n;
    return std::string(p, n);
}

// Redirects curl follows itself when asked to (with a Location field).
bool IsFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Compares byte by byte after ASCII lower-casing, and a different length fails at once.
// "content-length" matches, but "Content-Length " with a trailing blank does not.
bool _HttpTransfer::FieldNameIs(const std::string& a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool _HttpTransfer::ParseCount(const std::string& text, long long& out) {
    // At most 15 digits keeps v below 10^15, far from overflow. Signs, blanks and empty text are
    // rejected, leading zeros pass ("007" gives 7), and out is untouched on failure.
    if (text.empty() || text.size() > 15) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Called once per header line. Each status line resets the block, so headerFields, status and
// headerBytes describe only the latest block, and headerSeen turns true only at the blank line
// ending a final one.
void _HttpTransfer::ReadHeaderLine(const char* data, std::size_t len) {
    _HttpTransfer* t = this;
    if (len >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        // Counted for every status line, interim 1xx and followed redirects included, so one
        // request can begin several answers.
        ++t->answersBegun;
        // A new header block (an interim 1xx, a followed redirect, or the final answer).
        std::string line = TrimLineEnd(data, len);
        t->headerFields.clear();
        t->headerSeen = false;
        t->headerBytes = 0;
        std::size_t sp = line.find(' ');
        // For "HTTP/1.1 200 OK", sp is 8, giving version "1.1", code "200" and statusText "OK". A
        // line with no blank keeps the whole rest as version and leaves status 0.
        t->version = line.substr(5, sp == std::string::npos ? std::string::npos : sp - 5);
        t->status = 0;
        t->statusText.clear();
        if (sp != std::string::npos) {
            std::size_t sp2 = line.find(' ', sp + 1);
            std::string code = line.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
            long long v = 0;
            // A code that is not all digits, or is 1000 or more, leaves status 0.
            if (ParseCount(code, v) && v < 1000) t->status = static_cast<int>(v);
            if (sp2 != std::string::npos) t->statusText = line.substr(sp2 + 1);
        }
    } else if ((len == 2 && data[0] == '\r' && data[1] == '\n') || (len == 1 && data[0] == '\n')) {
        // End of a block: final unless it is interim or a redirect curl will follow.
        bool interim = t->status >= 100 && t->status < 200;
        bool followed = false;
        // A redirect counts as followed only with a non-empty Location, so a 302 without one ends
        // as the final answer.
        if (t->followRedirects && IsFollowedRedirect(t->status)) {
            followed = std::any_of(t->headerFields.begin(), t->headerFields.end(),
                                   [](const std::pair<std::string, std::string>& f) {
                                       return FieldNameIs(f.first, "Location") && !f.second.empty();
                                   });
        }
        if (!interim && !followed) t->headerSeen = true;
    } else if (len > 0 && (data[0] == ' ' || data[0] == '\t') && !t->headerFields.empty()) {
        // A folded line: its text joins the field's value after one blank.
        std::string more = TrimLineEnd(data, len);
        std::size_t b = more.find_first_not_of(" \t");
        std::size_t e = more.find_last_not_of(" \t");
        if (b != std::string::npos) {
            std::string& value = t->headerFields.back().second;
            // Folding "X: a" with the line "  b  " gives "a b". An empty value gains no leading
            // blank, and a blank-only line adds nothing.
            if (!value.empty()) value += ' ';
            value += more.substr(b, e - b + 1);
        }
    } else {
        std::string line = TrimLineEnd(data, len);
        std::size_t colon = line.find(':');
        // A line without a colon is dropped, but its length still adds to headerBytes.
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            std::size_t b = value.find_first_not_of(" \t");
            std::size_t e = value.find_last_not_of(" \t");
            value = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
            t->headerFields.emplace_back(line.substr(0, colon), value);
        }
    }
    // Raw length, line end included. Because a status line resets the count before this add, the
    // status line itself is counted.
    t->headerBytes += static_cast<int>(len);
}

bool _HttpTransfer::TakeBody(const char* data, std::size_t len, long long maxBytes) {
    // Body bytes mean the header block before them was final, even if no blank line was read.
    headerSeen = true;
    bodyTotal += static_cast<long long>(len);
    // bodyTotal also counts the rejected bytes, so once past maxBytes every later call fails too.
    if (bodyTotal > maxBytes) {
        tooLarge = true;
        return false;
    }
    body.append(data, len);
    return true;
}

void _HttpTransfer::TakeScriptedAnswer(const Sim::HttpScriptedAnswer& scripted) {
    switch (scripted.kind) {
        case Sim::HttpScriptedAnswer::Kind::Response:
            status = scripted.status;
            statusText = scripted.statusText;
            version = "1.1";
            headerFields = scripted.headerFields;
            // Status digits and text plus a fixed 15, then name and value plus 4 per field. For
            // example, 200 "OK" with one field "A: b" gives 3+2+15 + 1+1+4 = 26.
            headerBytes = static_cast<int>(std::to_string(scripted.status).size() + scripted.statusText.size()) + 15;
            for (const auto& f : scripted.headerFields)
                headerBytes += static_cast<int>(f.first.size() + f.second.size()) + 4;
            headerSeen = true;
            body = scripted.body;
            bodyTotal = static_cast<long long>(scripted.body.size());
            done = true;
            break;
        // done without headerSeen: the transfer finished with no answer.
        case Sim::HttpScriptedAnswer::Kind::NoResponse: done = true; break;
        case Sim::HttpScriptedAnswer::Kind::Abort:
            // A scripted code that is not a failure becomes E_NETWORK_FAILED, and done is left as
            // it was.
            abortCode = IsFailed(scripted.abortCode) ? scripted.abortCode : E_NETWORK_FAILED;
            break;
    }
}

long _HttpTransfer::AnnouncedKeepAliveSeconds() const {
    long announced = -1;
    for (const auto& f : headerFields) {
        if (!FieldNameIs(f.first, "Keep-Alive")) continue;
        // The last Keep-Alive field with a usable timeout wins; "timeout=5, max=100" gives 5. A
        // "timeout=" with no digits, or with 100000 or more, is skipped.
        const std::size_t at = f.second.find("timeout=");
        if (at == std::string::npos) continue;
        std::string digits;
        for (std::size_t i = at + 8; i < f.second.size() && std::isdigit(static_cast<unsigned char>(f.second[i])); ++i)
            digits += f.second[i];
        long long seconds = 0;
        if (ParseCount(digits, seconds) && seconds < 100000) announced = static_cast<long>(seconds);
    }
    return announced;
}

}}}  // namespace Tizen::Net::Http
