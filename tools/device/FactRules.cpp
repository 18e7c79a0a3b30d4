/*
 * Holds the table of device facts and validates and formats their values. Each Rule names a key,
 * the kind of check, byte-length bounds and the text shown to the user. Keys, IsKnown, Validate,
 * ToJson and Describe all read this one table, so adding a row makes a fact known everywhere, in
 * table order.
 */
#include "FactRules.h"

#include <Sim/Utf8.h>
#include <Tizen/Locales/Locale.h>
#include <Tizen/Locales/LocaleManager.h>

#include <arpa/inet.h>

#include <cstring>

namespace VarnekDevice {

namespace {

// Each kind selects one branch of Validate; only Digits, Hex, PhoneNumber and Text use the length
// bounds.
enum class Kind { Bool, Digits, Hex, PhoneNumber, Text, Width, Language, OnOff, Address };

struct Rule {
    const char* key;
    Kind kind;
    std::size_t minLength;
    std::size_t maxLength;
    const char* description;
};

// The order of Sim/Device.h.
const Rule kRules[] = {
    {"sim_present", Kind::Bool, 0, 0, "true | false"},
    {"mcc", Kind::Digits, 3, 3, "3 digits, e.g. 450"},
    {"mnc", Kind::Digits, 1, 3, "1 to 3 digits, e.g. 05"},
    {"phone_number", Kind::PhoneNumber, 0, 20, "digits with an optional leading +, may be empty"},
    {"imei", Kind::Digits, 0, 64, "decimal digits (IMEI), may be empty"},
    {"meid", Kind::Hex, 0, 64, "hexadecimal digits (MEID, used when cdma=true), may be empty"},
    {"cdma", Kind::Bool, 0, 0, "true | false"},
    {"model", Kind::Text, 0, 128, "text"},
    {"platform_name", Kind::Text, 0, 128, "text"},
    {"platform_version", Kind::Text, 0, 64, "text, e.g. 2.4.0"},
    {"duid", Kind::Text, 0, 256, "text, may be empty"},
    {"screen_width", Kind::Width, 0, 0, "480 | 720"},
    {"language", Kind::Language, 0, 0, "an available locale: eng_GB eng_US kor_KR ger_DE fre_FR ..."},
    {"device_name", Kind::Text, 0, 128, "text"},
    {"wifi", Kind::OnOff, 0, 0, "on | off"},
    {"wifi_connected_ssid", Kind::Text, 0, 32, "text of at most 32 bytes, empty when not connected"},
    {"developer_mode", Kind::Bool, 0, 0, "true | false"},
    {"back_key", Kind::Bool, 0, 0, "true | false"},
    {"local_address", Kind::Address, 0, 0, "an IPv4 or IPv6 address"},
};

// Linear search by exact key; returns null for an unknown key, which each caller here tests before
// use.
const Rule* Find(const std::string& key) {
    for (const Rule& rule : kRules)
        if (key == rule.key) return &rule;
    return nullptr;
}

// Bytes are read as unsigned char, so bytes of 0x80 and above reach pred as positive values; an
// empty string passes.
bool All(const std::string& value, int (*pred)(int)) {
    for (unsigned char c : value)
        if (!pred(c)) return false;
    return true;
}

int IsDigit(int c) { return c >= '0' && c <= '9'; }
int IsHex(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Printable text: no control characters (they would break device.ini's lines).
int IsPrintable(int c) { return c >= 0x20 && c != 0x7f; }

}  // namespace

const std::vector<std::string>& FactRules::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Rule& rule : kRules) k.push_back(rule.key);
        return k;
    }();
    return keys;
}

bool FactRules::IsKnown(const std::string& key) { return Find(key) != nullptr; }

bool FactRules::Validate(const std::string& key, const std::string& value, std::string& why) {
    const Rule* rule = Find(key);
    if (!rule) {
        why = "unknown key";
        return false;
    }
    // why is set even when the value passes; callers should read it only after a false result.
    why = rule->description;
    // Counts bytes, not characters: for mnc "05" the size 2 lies within 1..3, and with all digits
    // it passes.
    const bool lengthOk = value.size() >= rule->minLength && value.size() <= rule->maxLength;
    switch (rule->kind) {
        case Kind::Bool: return value == "true" || value == "false";
        case Kind::OnOff: return value == "on" || value == "off";
        case Kind::Width: return value == "480" || value == "720";
        case Kind::Digits: return lengthOk && All(value, IsDigit);
        case Kind::Hex: return lengthOk && All(value, IsHex);
        case Kind::PhoneNumber: {
            // One leading '+' is stripped before the digit test, but the length bound applies to
            // the whole value; "+" alone leaves no digits and is refused, while "" is accepted.
            const std::string digits = !value.empty() && value[0] == '+' ? value.substr(1) : value;
            return lengthOk && All(digits, IsDigit) && (value.empty() || !digits.empty());
        }
        case Kind::Text: {
            std::wstring decoded;
            // Bytes above 0x7f pass IsPrintable, so the UTF-8 decode is what rejects malformed
            // multibyte text.
            return lengthOk && All(value, IsPrintable) && Sim::Utf8ToWide(value.data(), value.size(), decoded);
        }
        case Kind::Language: {
            // Only the canonical spelling ("eng_GB") is stored, so every reader sees one form.
            const Tizen::Base::String text(value.c_str());
            Tizen::Locales::Locale locale;
            // Comparing ToString with the input refuses other spellings of a valid locale; the
            // locale must also be available.
            return Tizen::Locales::Locale::FromLanguageText(text, locale) && locale.ToString() == text &&
                   Tizen::Locales::LocaleManager::IsAvailableLanguageText(text);
        }
        case Kind::Address: {
            // Sixteen bytes hold either an IPv4 or an IPv6 address; the parsed address is
            // discarded and only the parse result counts.
            unsigned char buf[16];
            return inet_pton(AF_INET, value.c_str(), buf) == 1 || inet_pton(AF_INET6, value.c_str(), buf) == 1;
        }
    }
    return false;
}

nlohmann::ordered_json FactRules::ToJson(const std::string& key, const std::string& value) {
    const Rule* rule = Find(key);
    // Converted only when well formed, so a malformed stored boolean or width still prints as its
    // raw string.
    if (rule && rule->kind == Kind::Bool && (value == "true" || value == "false")) return value == "true";
    if (rule && rule->kind == Kind::Width && (value == "480" || value == "720")) return std::stoi(value);
    return value;
}

std::string FactRules::Describe() {
    std::string out;
    for (const Rule& rule : kRules) {
        std::string line = "  ";
        line += rule.key;
        // Pads the indented key to 24 columns so that the descriptions line up.
        line.resize(24, ' ');
        line += rule.description;
        out += line + "\n";
    }
    return out;
}

}  // namespace VarnekDevice
