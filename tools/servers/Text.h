#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Servers {

// Small text helpers of the servers: encodings, escaping, form and query parsing, random ids.
class Text {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The bytes as UTF-8, each invalid sequence replaced by U+FFFD (for JSON output).
    static std::string ValidUtf8(const std::string& bytes);

    static std::string Base64Encode(const std::string& bytes);
    // Standard alphabet, padding optional; false when the text is not Base64.
    static bool Base64Decode(const std::string& text, std::string& bytes);

    // %XX escapes decoded; '+' becomes a blank when plusIsSpace.
    static std::string PercentDecode(const std::string& text, bool plusIsSpace);
    // key=value pairs joined by '&' (form bodies and queries), decoded, in order.
    static Pairs ParseForm(const std::string& text);
    // The value of the first pair with that key, or "".
    static std::string Find(const Pairs& pairs, const std::string& key);
    static bool Has(const Pairs& pairs, const std::string& key);

    static std::string XmlEscape(const std::string& text);
    static std::string HtmlEscape(const std::string& text);

    // length characters from [a-z0-9], from the system's random source.
    static std::string RandomToken(std::size_t length);
    // length decimal digits, the first one not zero.
    static std::string RandomDigits(std::size_t length);
};

}  // namespace Servers
