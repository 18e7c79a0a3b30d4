/*
 * Stateless text helpers for web loads and the driver: content-type parsing, decoding page bytes
 * to UTF-8, entity decoding, and URL splitting, resolving and percent-decoding. Title, Script and
 * VisibleText extract parts of HTML with plain substring searches on a lowercased copy. Positions
 * found in that copy are then used in the original text, which works because lowercasing keeps
 * every byte in place.
 */
#include "_WebPageText.h"

#include <Sim/Utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace Tizen { namespace Web { namespace Controls {

namespace {

// Lowers each byte on its own, so the result has the same length as the input.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An all-blank string gives an empty one.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n\f");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r\n\f");
    return s.substr(b, e - b + 1);
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // A value above the Unicode range, a surrogate or zero becomes U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) cp = 0xFFFD;
    out += Sim::WideToUtf8(std::wstring(1, static_cast<wchar_t>(cp)));
}

// Decodes two-byte units from start, combining a high unit followed by a low unit. For example,
// D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate is passed on
// alone and becomes U+FFFD.
std::string DecodeUtf16(const std::string& bytes, std::size_t start, bool bigEndian) {
    std::string out;
    std::size_t i = start;
    auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto b0 = static_cast<unsigned char>(bytes[at]);
        const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    // The loop runs while two bytes remain.
    while (i + 1 < bytes.size()) {
        std::uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            std::uint32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, u);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);  // an odd byte left over
    return out;
}

std::string DecodeUtf8(const std::string& bytes, std::size_t start) {
    // Invalid byte sequences are handled leniently by the round trip through wide text.
    return Sim::WideToUtf8(Sim::Utf8ToWideLenient(bytes.data() + start, bytes.size() - start));
}

std::string DecodeLatin1(const std::string& bytes) {
    std::string out;
    // Each byte becomes the code point of the same value, so a zero byte gives U+FFFD.
    for (unsigned char c : bytes) AppendUtf8(out, c);
    return out;
}

// Position of the end of the tag that starts at '<' (the '>' after it), or npos.
std::size_t TagEnd(const std::string& html, std::size_t lt) { return html.find('>', lt); }

}  // namespace

std::string _WebPageText::MimeOf(const std::string& contentType) {
    // For example, "Text/HTML; charset=UTF-8" gives "text/html".
    return Lower(Trim(contentType.substr(0, contentType.find(';'))));
}

// Lowercases the value and strips one pair of matching quotes; for example, text/html;
// charset="UTF-8" gives utf-8. An empty result makes Decode fall back to the default encoding.
std::string _WebPageText::CharsetOf(const std::string& contentType) {
    const std::string lower = Lower(contentType);
    std::size_t at = lower.find("charset=");
    if (at == std::string::npos) return "";
    std::string v = lower.substr(at + 8);
    v = Trim(v.substr(0, v.find(';')));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool _WebPageText::IsShowable(const std::string& mime) {
    if (mime.rfind("text/", 0) == 0 || mime.rfind("image/", 0) == 0) return true;
    return mime == "application/xhtml+xml" || mime == "application/xml" || mime == "application/json" ||
           mime == "application/javascript";
}

std::string _WebPageText::MimeForPath(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // The dot must come after the last slash, so /a.b/c has no extension. Unknown extensions also
    // give application/octet-stream.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "application/octet-stream";
    const std::string ext = Lower(path.substr(dot + 1));
    if (ext == "html" || ext == "htm") return "text/html";
    if (ext == "txt") return "text/plain";
    if (ext == "xml") return "application/xml";
    if (ext == "xhtml") return "application/xhtml+xml";
    if (ext == "json") return "application/json";
    if (ext == "js") return "application/javascript";
    if (ext == "css") return "text/css";
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "gif") return "image/gif";
    return "application/octet-stream";
}

std::string _WebPageText::Decode(const std::string& bytes, const std::string& charset,
                                 const std::string& defaultEncoding) {
    auto starts = [&bytes](const char* bom, std::size_t n) {
        return bytes.size() >= n && bytes.compare(0, n, bom, n) == 0;
    };
    // A recognized leading mark overrides any charset and is skipped.
    if (starts("\xEF\xBB\xBF", 3)) return DecodeUtf8(bytes, 3);
    if (starts("\xFF\xFE", 2)) return DecodeUtf16(bytes, 2, false);
    if (starts("\xFE\xFF", 2)) return DecodeUtf16(bytes, 2, true);
    // The charset arrives lowercased from CharsetOf, while the default encoding is lowered here;
    // any unlisted encoding falls through to lenient UTF-8.
    std::string encoding = charset.empty() ? Lower(defaultEncoding) : charset;
    if (encoding == "utf-16le") return DecodeUtf16(bytes, 0, false);
    // A bare utf-16 without a leading mark is read big-endian.
    if (encoding == "utf-16be" || encoding == "utf-16") return DecodeUtf16(bytes, 0, true);
    if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "us-ascii") return DecodeLatin1(bytes);
    return DecodeUtf8(bytes, 0);
}

// Decodes in a single pass, so "&amp;lt;" gives "&lt;", not "<". Unknown names, and names longer
// than nine characters, stay literal: the '&' is copied and scanning resumes just after it.
std::string _WebPageText::DecodeEntities(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t semi = text.find(';', i);
        if (semi == std::string::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        const std::string name = text.substr(i + 1, semi - i - 1);
        std::string rep;
        if (name == "amp")
            rep = "&";
        else if (name == "lt")
            rep = "<";
        else if (name == "gt")
            rep = ">";
        else if (name == "quot")
            rep = "\"";
        else if (name == "apos" || name == "#39")
            rep = "'";
        else if (name == "nbsp")
            rep = " ";
        else if (name.size() > 1 && name[0] == '#') {
            // "&#65;" and "&#x41;" both give A. All digits must be consumed, so "&#12a;" stays
            // literal; "&#;" has too short a name and also stays.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* end = nullptr;
            unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
            if (digits.empty() || *end != '\0') {
                out += '&';
                continue;
            }
            AppendUtf8(rep, cp > 0x10FFFF ? 0xFFFD : static_cast<std::uint32_t>(cp));
        } else {
            out += '&';
            continue;
        }
        out += rep;
        i = semi;
    }
    return out;
}

std::string _WebPageText::Title(const std::string& html) {
    const std::string lower = Lower(html);
    std::size_t open = lower.find("<title");
    // Skips tags such as <titlebar whose name continues past "title".
    while (open != std::string::npos && std::isalnum(static_cast<unsigned char>(lower[open + 6]))) {
        open = lower.find("<title", open + 6);
    }
    if (open == std::string::npos) return "";
    std::size_t start = TagEnd(lower, open);
    if (start == std::string::npos) return "";
    std::size_t close = lower.find("</title", start);
    if (close == std::string::npos) return "";
    // Entities are decoded first, then blank runs collapse to one space with none at either end;
    // for example, "\n A &amp; B " gives "A & B".
    std::string raw = DecodeEntities(html.substr(start + 1, close - start - 1));
    std::string out;
    bool space = false;
    for (char c : raw) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Non-HTML bodies are only truncated. For HTML, tags are dropped, hidden blocks are skipped, and
// some tags become line breaks. Entities are decoded after tags are stripped, so "&lt;b&gt;" shows
// as text. The cut at maxBytes never splits a UTF-8 sequence.
std::string _WebPageText::VisibleText(const std::string& body, const std::string& mime, std::size_t maxBytes) {
    std::string text;
    if (mime != "text/html" && mime != "application/xhtml+xml") {
        text = body;
    } else {
        const std::string lower = Lower(body);
        std::string raw;
        std::size_t i = 0;
        while (i < body.size()) {
            if (body[i] != '<') {
                const char c = body[i++];
                raw += (c == '\n' || c == '\r' || c == '\t' || c == '\f') ? ' ' : c;
                continue;
            }
            const std::size_t end = TagEnd(lower, i);
            // An unterminated tag ends the text.
            if (end == std::string::npos) break;
            std::string name;
            // The name takes letters, digits and '/', so </p> gives "/p" and <br/> gives "br/".
            for (std::size_t k = i + 1;
                 k < end && (std::isalnum(static_cast<unsigned char>(lower[k])) || lower[k] == '/'); ++k)
                name += lower[k];
            std::size_t next = end + 1;
            // Blocks whose content is not shown.
            for (const char* hidden : {"head", "script", "style", "title"}) {
                if (name == hidden) {
                    const std::size_t close = lower.find(std::string("</") + hidden, end);
                    // Without a closing tag the rest of the body is skipped.
                    next = close == std::string::npos ? body.size() : TagEnd(lower, close) + 1;
                    // TagEnd returning npos makes npos + 1 wrap to 0, which is treated as the end
                    // of the body.
                    if (next == 0) next = body.size();
                }
            }
            if (name == "br" || name == "br/" || name == "/p" || name == "/div" || name == "/li" || name == "/tr" ||
                name == "/h1" || name == "/h2" || name == "/h3" || name == "p" || name == "li")
                raw += '\n';
            i = next;
        }
        raw = DecodeEntities(raw);
        // Runs of blanks become one; blanks around line breaks go.
        bool space = false;
        for (char c : raw) {
            if (c == ' ') {
                space = true;
                continue;
            }
            if (c == '\n') {
                while (!text.empty() && text.back() == ' ') text.pop_back();
                // At most one empty line in a row.
                if (!(text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n')) text += '\n';
                space = false;
                continue;
            }
            if (space && !text.empty() && text.back() != '\n') text += ' ';
            space = false;
            text += c;
        }
        while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(text.begin());
    }
    if (text.size() > maxBytes) {
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

// The id must appear as id="..." or id='...' exactly, with case kept, in the original tag. The
// result is the text between the opening tag's '>' and "</script". An opening or closing tag that
// is never ended makes the search fail.
bool _WebPageText::Script(const std::string& html, const std::string& id, std::string& out) {
    const std::string lower = Lower(html);
    std::size_t at = 0;
    while ((at = lower.find("<script", at)) != std::string::npos) {
        std::size_t end = TagEnd(lower, at);
        if (end == std::string::npos) return false;
        const std::string tag = html.substr(at, end - at);
        bool match = false;
        for (const char* quote : {"\"", "'"}) {
            if (tag.find(std::string("id=") + quote + id + quote) != std::string::npos) match = true;
        }
        std::size_t close = lower.find("</script", end);
        if (close == std::string::npos) return false;
        if (match) {
            out = html.substr(end + 1, close - end - 1);
            return true;
        }
        // The next search starts at this script's closing tag.
        at = close;
    }
    return false;
}

bool _WebPageText::SplitUrl(const std::string& url, std::string& scheme, std::string& origin, std::string& host) {
    std::size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    scheme = Lower(url.substr(0, sep));
    std::size_t authEnd = url.find_first_of("/?#", sep + 3);
    std::string authority = url.substr(sep + 3, authEnd == std::string::npos ? std::string::npos : authEnd - sep - 3);
    std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    authority = Lower(authority);
    origin = scheme + "://" + authority;
    host = authority;
    if (!host.empty() && host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return true;
}

std::string _WebPageText::Resolve(const std::string& base, const std::string& location) {
    std::string scheme, origin, host;
    // The location counts as absolute when "://" comes before any of / ? #. When none of those
    // appear, any "://" counts.
    if (location.find("://") != std::string::npos && location.find("://") < location.find_first_of("/?#"))
        return location;
    if (!SplitUrl(base, scheme, origin, host)) return location;
    if (location.rfind("//", 0) == 0) return scheme + ":" + location;
    if (!location.empty() && location[0] == '/') return origin + location;
    std::string path = base.substr(origin.size());
    path = path.substr(0, path.find_first_of("?#"));
    std::size_t slash = path.find_last_of('/');
    path = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    return origin + path + location;
}

// Fails on a '%' not followed by two hex digits, or on an encoded NUL, and writes out only on
// success; for example, /a%20b gives "/a b".
bool _WebPageText::PercentDecode(const std::string& in, std::string& out) {
    std::string r;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            r += in[i];
            continue;
        }
        if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            return false;
        }
        const char c = static_cast<char>(std::strtol(in.substr(i + 1, 2).c_str(), nullptr, 16));
        if (c == '\0') return false;
        r += c;
        i += 2;
    }
    out = r;
    return true;
}

}}}  // namespace Tizen::Web::Controls
