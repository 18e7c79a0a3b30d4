// varnek-servers: runs the local account servers until SIGTERM or SIGINT.
//
//   varnek-servers --cert-dir DIR [--port N] [--state FILE] [--port-file FILE] [--make-certs]
//
// --cert-dir    folder with server.pem and server.key (a device's ca/ folder)
// --make-certs  make the test certificates in --cert-dir first when they are missing
// --port        port on 127.0.0.1; 0 or absent: a free port
// --state       SQLite file for the servers' state (kept between runs); absent: in memory
// --port-file   file that receives the port (decimal, newline) once the server listens; removed
//               again when the server stops
#include "AccountServers.h"
#include "TestCertificates.h"

#include <Sim/AtomicFile.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: varnek-servers --cert-dir DIR [--port N] [--state FILE] [--port-file FILE]"
                 " [--make-certs]\n");
}

bool WritePortFile(const std::string& path, int port, std::string& error) {
    return Sim::AtomicFile::Write(path, std::to_string(port) + "\n", 0644, &error) == E_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    std::string certDir;
    std::string statePath = ":memory:";
    std::string portFile;
    int port = 0;
    bool makeCerts = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--cert-dir" && value(certDir)) {
        } else if (arg == "--state" && value(statePath)) {
        } else if (arg == "--port-file" && value(portFile)) {
        } else if (arg == "--port" && value(text)) {
            char* end = nullptr;
            const long p = std::strtol(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || p < 0 || p > 65535) {
                std::fprintf(stderr, "varnek-servers: bad port %s\n", text.c_str());
                return 2;
            }
            port = static_cast<int>(p);
        } else if (arg == "--make-certs") {
            makeCerts = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }
    if (certDir.empty()) {
        Usage();
        return 2;
    }

    std::string error;
    if (makeCerts && !Servers::TestCertificates::Ensure(certDir, error)) {
        std::fprintf(stderr, "varnek-servers: %s\n", error.c_str());
        return 1;
    }

    // Block the stop signals in every thread; the main thread waits for them below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Servers::AccountServers servers;
    if (!servers.OpenState(statePath, error)) {
        std::fprintf(stderr, "varnek-servers: cannot open the state %s: %s\n", statePath.c_str(), error.c_str());
        return 1;
    }
    const int bound = servers.Start(certDir, port, error);
    if (bound == 0) {
        std::fprintf(stderr, "varnek-servers: %s\n", error.c_str());
        return 1;
    }
    if (!portFile.empty() && !WritePortFile(portFile, bound, error)) {
        std::fprintf(stderr, "varnek-servers: cannot write the port file: %s\n", error.c_str());
        servers.Stop();
        return 1;
    }
    std::printf("varnek-servers listening on %s\n", servers.BaseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    servers.Stop();
    if (!portFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(portFile, ec);
    }
    return 0;
}
