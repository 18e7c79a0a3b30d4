// varnek-bench-get URL: the first request of a fresh process through the platform's HTTP
// client, as a program without screens makes it (the device's CA bundle, a new session and
// transaction, the main loop until the transaction ends). Exit 0 on status 200 with a body.
// It links only the network part of the platform, as the service program does.
#include "BodyCounter.h"

#include <Sim/EventLoop.h>
#include <Tizen/Net/Http.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Tizen::Base;
using namespace Tizen::Net::Http;

namespace {

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnek-bench-get URL\n");
        return 2;
    }
    const std::string url = argv[1];
    Bench::BodyCounter listener;
    HttpSession session;
    const std::string host = url.substr(0, url.find('/', 8));
    if (session.Construct(NET_HTTP_SESSION_MODE_NORMAL, nullptr, String(host.c_str()), nullptr,
                          NET_HTTP_COOKIE_FLAG_ALWAYS_AUTOMATIC) != E_SUCCESS) {
        return 1;
    }
    HttpTransaction* tx = session.OpenTransactionN();
    tx->SetTimeout(30);
    tx->AddHttpTransactionListener(listener);
    tx->GetRequest()->SetUri(String(url.c_str()));
    tx->GetRequest()->SetMethod(NET_HTTP_METHOD_GET);
    if (tx->Submit() != E_SUCCESS) return 1;
    Sim::EventLoop::Main().RunUntil([&listener] { return listener.ended; }, 30000);
    return listener.ok && listener.bytes > 0 ? 0 : 1;
}
