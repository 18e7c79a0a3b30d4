/*
 * Stateless helpers, apart from function-local constant alphabets. They cover UTF-8 repair, Base64
 * through OpenSSL's block coder, percent and form decoding, markup escaping, and random strings
 * from RAND_bytes. ParseForm builds on PercentDecode, and Find and Has search its ordered pairs
 * linearly. The random functions throw std::runtime_error when the random source fails.
 */
#include "Text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Servers {

std::string Text::ValidUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::size_t len = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // A stray continuation byte, a lead byte of 0xF8 or above, or a sequence cut off by the
        // end of the input leaves ok false.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (ok) {
            // Overlong forms fail the minimum for their length. For example, C0 80 decodes to 0,
            // below 0x80, and is replaced. Surrogates and values above 0x10FFFF are rejected too.
            const unsigned int minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            ok = cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(bytes, i, len);
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

std::string Text::Base64Encode(const std::string& bytes) {
    if (bytes.empty()) {
        return std::string();
    }
    // Four output characters per three input bytes, rounded up, plus one for the NUL that
    // EVP_EncodeBlock writes. Example: 5 bytes give 4 × 3 + 1 = 13 bytes, n = 12, and the resize
    // drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

bool Text::Base64Decode(const std::string& text, std::string& bytes) {
    std::string padded = text;
    // EVP_DecodeBlock requires a length that is a multiple of 4, so missing padding is put back:
    // "YQ" becomes "YQ==".
    while (padded.size() % 4 != 0) {
        padded.push_back('=');
    }
    if (padded.empty()) {
        bytes.clear();
        return true;
    }
    // Three bytes per four characters, plus one spare byte.
    std::string out(padded.size() / 4 * 3 + 1, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                        reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
    if (n < 0) {
        return false;
    }
    std::size_t len = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes; take them off again.
    std::size_t pad = 0;
    // At most two trailing '=' are counted. Example: "YQ==" decodes to n = 3, pad = 2, so the
    // length is 1.
    for (std::size_t i = padded.size(); i > 0 && padded[i - 1] == '=' && pad < 2; --i) {
        ++pad;
    }
    len = len >= pad ? len - pad : 0;
    out.resize(len);
    bytes = out;
    return true;
}

// Hex digits are accepted in either case. A '%' without two hex digits after it is copied
// literally.
std::string Text::PercentDecode(const std::string& text, bool plusIsSpace) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            // Example: "a%2Fb" gives "a/b", because i jumps past both hex digits.
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text::Pairs Text::ParseForm(const std::string& text) {
    Pairs pairs;
    std::size_t start = 0;
    // Using <= lets the last item, after the final '&', be read. Empty items, from "&&" or a
    // trailing '&', are skipped. Example: "a=1&b&c=x%3D" gives (a,1), (b,""), (c,x=).
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            // Only the first '=' splits, so "k=a=b" gives the value "a=b".
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos) {
                pairs.emplace_back(PercentDecode(item, true), std::string());
            } else {
                pairs.emplace_back(PercentDecode(item.substr(0, eq), true), PercentDecode(item.substr(eq + 1), true));
            }
        }
        // When end equals the size, start goes past it and the loop ends.
        start = end + 1;
    }
    return pairs;
}

// When a key repeats, the first pair wins. An absent key and an empty value both give ""; Has
// tells them apart.
std::string Text::Find(const Pairs& pairs, const std::string& key) {
    for (const auto& p : pairs) {
        if (p.first == key) {
            return p.second;
        }
    }
    return std::string();
}

bool Text::Has(const Pairs& pairs, const std::string& key) {
    for (const auto& p : pairs) {
        if (p.first == key) {
            return true;
        }
    }
    return false;
}

namespace {

// &, < and > as entities; with quotes also " and '.
std::string EscapeMarkup(const std::string& text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Only HtmlEscape turns quotes into entities, so its output can sit inside a quoted
            // attribute such as Redirect's href. XmlEscape output is used as element content.
            case '"': out += quotes ? "&quot;" : "\""; break;
            case '\'': out += quotes ? "&#39;" : "'"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string Text::XmlEscape(const std::string& text) { return EscapeMarkup(text, false); }

std::string Text::HtmlEscape(const std::string& text) { return EscapeMarkup(text, true); }

namespace {
// Draws 64 bytes per round and keeps a byte only below the largest multiple of size that is at
// most 256. For size 36: 256 % 36 = 4, so bytes 252–255 are dropped and each character covers 7
// values.
std::string RandomFrom(const char* alphabet, std::size_t size, std::size_t length) {
    std::string out;
    out.reserve(length);
    unsigned char buf[64];
    while (out.size() < length) {
        if (RAND_bytes(buf, sizeof buf) != 1) {
            throw std::runtime_error("no random bytes");
        }
        for (unsigned char b : buf) {
            // Reject the top values so every character is equally likely.
            if (b < 256 - (256 % size) && out.size() < length) {
                out.push_back(alphabet[b % size]);
            }
        }
    }
    return out;
}
}  // namespace

std::string Text::RandomToken(std::size_t length) {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the terminating NUL, hence the -1: 36 characters.
    return RandomFrom(kAlphabet, sizeof kAlphabet - 1, length);
}

std::string Text::RandomDigits(std::size_t length) {
    // Zero returns early; otherwise length - 1 below would wrap around to a huge size.
    if (length == 0) {
        return std::string();
    }
    static const char kDigits[] = "0123456789";
    static const char kFirst[] = "123456789";
    // The first digit comes from 1–9 and the rest from 0–9, so length 6 gives a number from 100000
    // to 999999.
    return RandomFrom(kFirst, 9, 1) + RandomFrom(kDigits, 10, length - 1);
}

}  // namespace Servers
