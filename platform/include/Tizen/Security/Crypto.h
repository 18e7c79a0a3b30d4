#pragma once
// Tizen::Security::Crypto: ciphers.
#include <Tizen/Security/Crypto/AesCipher.h>
#include <Tizen/Security/Crypto/CipherOperation.h>
