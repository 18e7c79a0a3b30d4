#pragma once
// The device's registry file ("JXRegistry.ini" in the data folder) as both programs read and
// write it, for tests that set up or check the signed-in state: values are decrypted or
// encrypted where the programs keep them encrypted.
//
// Header only: the cipher lives in the programs' core, which only the tests that use this link.
#include "CVKValueCipher.h"

#include <Tizen/Io/Registry.h>
#include <gtest/gtest.h>

#include <string>

namespace VarnekTest {

inline std::string RegistryFilePath(const std::string& dataPath) { return dataPath + "JXRegistry.ini"; }

// A value as the programs read it: "<none>" when the file or the value is missing,
// "<undecryptable>" when an encrypted value does not decrypt.
inline std::string ReadRegistryValue(const std::string& dataPath, const std::string& section, const std::string& key) {
    using Tizen::Base::String;
    Tizen::Io::Registry registry;
    if (registry.Construct(String(RegistryFilePath(dataPath).c_str()), "r") != E_SUCCESS) return "<none>";
    const String s(section.c_str()), k(key.c_str());
    String value;
    if (registry.GetValue(s, k, value) != E_SUCCESS) return "<none>";
    if (!CVKValueCipher::IsEncryptedRegistryKey(s, k)) return value.ToUtf8();
    String plain;
    if (CVKValueCipher::Decrypt(value, plain, "[test] ") != E_SUCCESS) return "<undecryptable>";
    return plain.ToUtf8();
}

// Writes one value (encrypted when asked), creating the file and the section as needed.
inline void WriteRegistryValue(const std::string& dataPath, const std::string& section, const std::string& key,
                               const std::string& value, bool encrypt) {
    using Tizen::Base::String;
    String stored(value.c_str());
    if (encrypt) {
        ASSERT_EQ(E_SUCCESS, CVKValueCipher::Encrypt(String(value.c_str()), stored, "[test] "));
    }
    Tizen::Io::Registry registry;
    ASSERT_EQ(E_SUCCESS, registry.Construct(String(RegistryFilePath(dataPath).c_str()), "a+"));
    registry.AddSection(String(section.c_str()));
    if (registry.SetValue(String(section.c_str()), String(key.c_str()), stored) != E_SUCCESS) {
        ASSERT_EQ(E_SUCCESS, registry.AddValue(String(section.c_str()), String(key.c_str()), stored));
    }
    ASSERT_EQ(E_SUCCESS, registry.Flush());
}

}  // namespace VarnekTest
