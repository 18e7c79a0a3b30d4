/*
 * Generates two unrelated certificate sets with OpenSSL. Each set has a fresh P-256 key for a
 * self-signed CA and another for a localhost server certificate that this CA signs. NewCertificate
 * fills in the version, a random serial, validity, names and extensions, then signs. MakeSet
 * chains two such calls and writes both certificates as PEM, plus the server key with owner-only
 * permissions. Make always regenerates both sets; Ensure does so only when one of the six files is
 * absent. unique_ptr with the matching OpenSSL free function owns every key and certificate, so
 * each early return releases them.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace Servers {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// EVP_EC_gen returns null on failure, which leaves the KeyPtr empty; MakeSet checks for that.
KeyPtr NewKey() { return KeyPtr(EVP_EC_gen("P-256")); }

// The value goes through OpenSSL's configuration parser, so text such as "critical,CA:TRUE" is
// accepted. The context names issuer and subject so that key identifiers can be computed from
// their public keys. The built extension is freed here whether or not adding it succeeded.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) {
        return false;
    }
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

bool SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return false;
    }
    // DER reads an integer with its top bit set as negative, so the top bit of the first byte of
    // the 128-bit big-endian value is cleared.
    bytes[0] &= 0x7F;  // keep the serial positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    if (bn == nullptr) {
        return false;
    }
    // The value is written into the serial that the certificate already holds.
    const bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

// A certificate for key, named commonName; signed by issuerKey under issuer (itself when null).
CertPtr NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                       long validDays) {
    CertPtr cert(X509_new());
    // Version value 2 means X.509 v3, which the extensions added below require.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !SetRandomSerial(cert.get())) {
        return nullptr;
    }
    // notBefore is set one day back, so a client whose clock runs up to a day behind still accepts
    // the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 60 * 60);
    // Example: validDays 825 puts notAfter 825 × 86400 = 71,280,000 seconds from now.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validDays * 24L * 60 * 60);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Varnek local test"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer the certificate is self-signed: its issuer name is its own subject and its
    // own key signs it.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    if (X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) != 1 || X509_set_pubkey(cert.get(), key) != 1) {
        return nullptr;
    }
    // The "hash" subject key identifier comes from the public key, so X509_set_pubkey above must
    // run first. The server's authority key identifier then takes its keyid from the CA's own
    // identifier.
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always") &&
             AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // The certificate is signed with issuerKey when one is given, otherwise with its own key,
    // using SHA-256.
    if (!ok || X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) {
        return nullptr;
    }
    return cert;
}

bool WriteCert(const std::filesystem::path& path, X509* cert) {
    // "w" truncates an existing file. The fclose result counts too, because buffered PEM text is
    // flushed there.
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        return false;
    }
    const bool ok = PEM_write_X509(f, cert) == 1;
    return std::fclose(f) == 0 && ok;
}

bool WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    std::error_code ec;
    // O_EXCL below refuses an existing path, so the old key is removed first. A failed remove is
    // ignored and then shows up as a failed open.
    std::filesystem::remove(path, ec);
    // Created readable by the owner only, before any key byte is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    FILE* f = ::fdopen(fd, "w");
    // If fdopen fails, the descriptor still belongs to this function and is closed here; on
    // success, fclose closes it.
    if (f == nullptr) {
        ::close(fd);
        return false;
    }
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(f) == 0 && ok;
}

// One CA and one server certificate under it.
bool MakeSet(const std::filesystem::path& dir, const char* caName, const char* caFile, const char* certFile,
             const char* keyFile, std::string& error) {
    KeyPtr caKey = NewKey();
    KeyPtr serverKey = NewKey();
    if (!caKey || !serverKey) {
        error = "cannot generate a key";
        return false;
    }
    // The CA is valid for 3650 days and the server certificate for 825 days.
    CertPtr ca = NewCertificate(caKey.get(), caName, nullptr, nullptr, true, 3650);
    if (!ca) {
        error = "cannot make the CA certificate";
        return false;
    }
    CertPtr server = NewCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), false, 825);
    if (!server) {
        error = "cannot make the server certificate";
        return false;
    }
    // If a write fails part-way, the files written before it stay on disk.
    if (!WriteCert(dir / caFile, ca.get()) || !WriteCert(dir / certFile, server.get()) ||
        !WriteKey(dir / keyFile, serverKey.get())) {
        error = "cannot write the certificate files in " + dir.string();
        return false;
    }
    return true;
}

}  // namespace

bool TestCertificates::Make(const std::string& folder, std::string& error) {
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return false;
    }
    // Each set has its own CA, so a client that trusts one CA refuses the other set's server
    // certificate. A failure in the first set skips the second.
    return MakeSet(folder, "Varnek Test CA", kCaFile, kServerCertFile, kServerKeyFile, error) &&
           MakeSet(folder, "Unrelated Test CA", kWrongCaFile, kWrongServerCertFile, kWrongServerKeyFile, error);
}

bool TestCertificates::Ensure(const std::string& folder, std::string& error) {
    const std::filesystem::path dir(folder);
    for (const char* name :
         {kCaFile, kServerCertFile, kServerKeyFile, kWrongCaFile, kWrongServerCertFile, kWrongServerKeyFile}) {
        if (!std::filesystem::exists(dir / name)) {
            // The first missing file triggers Make, which rewrites all six files, not only the
            // missing one.
            return Make(folder, error);
        }
    }
    return true;
}

}  // namespace Servers
