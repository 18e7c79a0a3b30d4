#pragma once
// Text helpers of the web control: content types, body decoding, the page title,
// script blocks and addresses.
#include <cstddef>
#include <string>

namespace Tizen { namespace Web { namespace Controls {

class _WebPageText {
public:
    // "text/html; charset=UTF-8" -> "text/html" (lower case, trimmed).
    static std::string MimeOf(const std::string& contentType);
    // The charset parameter, lower case, without quotes; "" when none.
    static std::string CharsetOf(const std::string& contentType);
    // Content types the control shows: text/*, HTML/XML/JSON application types, images.
    static bool IsShowable(const std::string& mime);
    // By file name extension; "application/octet-stream" when unknown.
    static std::string MimeForPath(const std::string& path);
    // The body as UTF-8: a byte-order mark decides first, then the charset, then
    // the default encoding ("UTF-16LE", "UTF-16BE", else UTF-8). Invalid sequences
    // become U+FFFD; ISO-8859-1 / US-ASCII charsets are read as Latin-1.
    static std::string Decode(const std::string& bytes, const std::string& charset, const std::string& defaultEncoding);
    // The text of the first <title> element: entities decoded, white space collapsed, trimmed.
    static std::string Title(const std::string& html);
    // The content of the first <script ...> element whose id attribute is id.
    static bool Script(const std::string& html, const std::string& id, std::string& out);
    // What a page shows as text, for snapshots: HTML without head, script and style,
    // tags dropped, <br> and block ends as line breaks, white space collapsed,
    // entities decoded; other content types as they are. At most maxBytes (cut at a
    // character boundary).
    static std::string VisibleText(const std::string& body, const std::string& mime, std::size_t maxBytes);
    // &amp; &lt; &gt; &quot; &#39; &apos; &nbsp; and numeric references.
    static std::string DecodeEntities(const std::string& text);

    // "https://host:port/path" -> scheme "https", origin "https://host:port". False when
    // there is no "scheme://".
    static bool SplitUrl(const std::string& url, std::string& scheme, std::string& origin, std::string& host);
    // A Location value resolved against the address it came from.
    static std::string Resolve(const std::string& base, const std::string& location);
    // "%41" -> "A"; false on a malformed escape or an escaped NUL.
    static bool PercentDecode(const std::string& in, std::string& out);
};

}}}  // namespace Tizen::Web::Controls
