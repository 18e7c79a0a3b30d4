#pragma once
// Scripted answers for the HTTP client, in place of the network (for tests). A queued
// answer is taken by the next submitted transaction whose URL contains its URL part
// (first queued, first taken); that transaction then sends nothing and reports, on the
// main loop and in the usual order:
//   Response:   OnTransactionHeaderCompleted, OnTransactionReadyToRead (when the body
//               is not empty), OnTransactionCompleted;
//   NoResponse: OnTransactionCompleted alone, with GetResponse() null;
//   Abort:      OnTransactionAborted(abortCode) alone.
// Transactions that find no matching answer go to the network as usual.
#include <Tizen/Base/Result.h>

#include <string>
#include <utility>
#include <vector>

namespace Sim {

struct HttpScriptedAnswer {
    enum class Kind { Response, NoResponse, Abort };
    Kind kind = Kind::Response;
    int status = 200;
    std::string statusText = "OK";
    std::vector<std::pair<std::string, std::string>> headerFields;  // in order, names verbatim
    std::string body;
    result abortCode = E_NETWORK_FAILED;  // Abort only; must be a failure code
};

// Queues an answer for a URL containing urlPart ("" matches every URL).
void ScriptHttpAnswer(const std::string& urlPart, const HttpScriptedAnswer& answer);
// Forgets every queued answer.
void ClearHttpScript();
// Takes the first queued answer matching url (false when there is none).
bool TakeHttpScriptedAnswer(const std::string& url, HttpScriptedAnswer& answer);

}  // namespace Sim
