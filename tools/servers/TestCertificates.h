#pragma once

#include <string>

namespace Servers {

// Makes the certificates of the local account servers with the OpenSSL API.
//
// Into one folder (a device's ca/ folder) it writes:
//   ca.pem            the test CA, the bundle the device trusts
//   server.pem        the server certificate for "localhost" and 127.0.0.1, signed by the test CA
//   server.key        its private key (mode 0600)
//   wrong-ca.pem      a second CA that has nothing to do with the first
//   wrong-server.pem  a certificate for the same names, signed by the second CA
//   wrong-server.key  its private key (mode 0600)
// A client that trusts only ca.pem accepts server.pem and refuses wrong-server.pem, and the other
// way round.
class TestCertificates {
public:
    static constexpr const char* kCaFile = "ca.pem";
    static constexpr const char* kServerCertFile = "server.pem";
    static constexpr const char* kServerKeyFile = "server.key";
    static constexpr const char* kWrongCaFile = "wrong-ca.pem";
    static constexpr const char* kWrongServerCertFile = "wrong-server.pem";
    static constexpr const char* kWrongServerKeyFile = "wrong-server.key";

    // Writes all six files, replacing existing ones. The folder is created when missing.
    static bool Make(const std::string& folder, std::string& error);

    // Makes the files only when one of them is missing; keeps a complete set as it is.
    static bool Ensure(const std::string& folder, std::string& error);
};

}  // namespace Servers
