#pragma once
// Tizen::Security: keys (and, through Tizen/Security/Crypto.h, ciphers).
#include <Tizen/Security/ISecretKey.h>
#include <Tizen/Security/SecretKey.h>
#include <Tizen/Security/SecretKeyGenerator.h>
