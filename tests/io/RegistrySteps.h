#pragma once
// What the registry tests do with the device's registry file: its path as the programs name it,
// its bytes read and written directly, a value set as a program sets one, and everything an
// object holds in file order.
#include <Tizen/Io/Registry.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace VarnekTest {

inline const wchar_t* const kRegPath = L"/opt/apps/q7rm21vx9k/data/JXRegistry.ini";

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Rewrites the file in place: the same inode, new bytes.
inline void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// Sets section/key to value in the file as a program does: open, change, flush.
inline bool Write(const Tizen::Base::String& section, const Tizen::Base::String& key,
                  const Tizen::Base::String& value) {
    Tizen::Io::Registry reg;
    if (reg.Construct(kRegPath, L"a+") != E_SUCCESS) return false;
    reg.AddSection(section);
    const result r = reg.AddValue(section, key, value);
    if (r == E_KEY_ALREADY_EXIST && reg.SetValue(section, key, value) != E_SUCCESS) return false;
    return reg.Flush() == E_SUCCESS;
}

// Every section, key and value in file order: "[S]k=v;k=v;[T]...".
inline std::string Dump(const Tizen::Io::Registry& reg) {
    using Tizen::Base::String;
    std::string out;
    std::unique_ptr<Tizen::Base::Collection::IList> sections(reg.GetAllSectionNamesN());
    for (int i = 0; sections && i < sections->GetCount(); ++i) {
        const String& section = *static_cast<const String*>(sections->GetAt(i));
        out += "[" + section.ToUtf8() + "]";
        std::unique_ptr<Tizen::Base::Collection::IList> keys(reg.GetAllEntryNamesN(section));
        for (int k = 0; keys && k < keys->GetCount(); ++k) {
            const String& key = *static_cast<const String*>(keys->GetAt(k));
            String value;
            reg.GetValue(section, key, value);
            out += key.ToUtf8() + "=" + value.ToUtf8() + ";";
        }
    }
    return out;
}

}  // namespace VarnekTest
