/*
 * The HTTP session calls these methods as a transaction moves along. A benchmark waits for ended,
 * then reads ok and bytes; an abort sets ended and leaves ok false. Nothing is ever reset, so a
 * counter used for a second transaction adds to the first one's figures.
 */
#pragma once
// An HTTP transaction listener for the benchmarks: counts the body's bytes and says when the
// transaction ended and whether it ended with status 200.
#include <Tizen/Net/Http.h>

#include <cstddef>
#include <memory>

namespace Bench {

class BodyCounter : public Tizen::Net::Http::IHttpTransactionEventListener {
public:
    bool ended = false;
    bool ok = false;
    std::size_t bytes = 0;
    void OnTransactionReadyToRead(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction& tx, int) override {
        // Each chunk is counted by its remaining bytes (chunks of 4096 and 1200 give 5296), and
        // the buffer is freed when the call returns.
        std::unique_ptr<Tizen::Base::ByteBuffer> p(tx.GetResponse()->ReadBodyN());
        if (p) bytes += static_cast<std::size_t>(p->GetRemaining());
    }
    void OnTransactionAborted(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&, result) override {
        ended = true;
    }
    void OnTransactionReadyToWrite(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&, int) override {}
    void OnTransactionHeaderCompleted(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&, int,
                                      bool) override {}
    void OnTransactionCompleted(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction& tx) override {
        // A status other than 200, or no response at all, ends with ok false.
        ok = tx.GetResponse() != nullptr && tx.GetResponse()->GetHttpStatusCode() == 200;
        ended = true;
    }
    void OnTransactionCertVerificationRequiredN(Tizen::Net::Http::HttpSession&, Tizen::Net::Http::HttpTransaction&,
                                                Tizen::Base::String* p) override {
        delete p;
    }
};

}  // namespace Bench
