/*
 * Runs one load of a web control from Start to a single ending event. Fetch picks the source by
 * scheme: a device file is read at once and passed on as a 200 response, while HTTP goes through a
 * transaction whose callbacks fill the response fields. A redirection or a Basic challenge
 * restarts Fetch inside the same object, after ResetResponse. Deliver turns the finished response
 * into the control's page, and Finish raises the ending event once. Every entry point holds
 * shared_from_this and checks Live again after each listener call, because a listener may stop the
 * load, delete the control or start another load.
 */
#include "_WebLoad.h"

#include "_WebPageText.h"

#include <Sim/Device.h>
#include <Sim/EventLoop.h>
#include <Sim/PlainFile.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include <Tizen/Web/Controls/AuthenticationChallenge.h>
#include <Tizen/Web/Controls/ILoadingListener.h>
#include <Tizen/Web/Controls/IWebUiEventListener.h>
#include <Tizen/Web/Controls/Web.h>

#include <openssl/evp.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace Tizen { namespace Web { namespace Controls {

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;
using namespace Tizen::Net::Http;

namespace {

// Whole-string, ASCII case-insensitive comparison. The length check comes first, so "basic" does
// not match "basics".
bool NameIs(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Returns the first field whose name matches case-insensitively, as a pointer into the header that
// stays valid only while the header is unchanged.
const std::string* Field(const HttpHeader& header, const char* name) {
    for (const auto& f : header.Fields()) {
        if (NameIs(f.first, name)) return &f.second;
    }
    return nullptr;
}

// The buffer holds 4 * ceil(n / 3) characters plus the terminating NUL that EVP_EncodeBlock
// writes; for 5 input bytes that is 8 + 1. The returned length excludes the NUL, and a negative
// result gives an empty string.
std::string Base64(const std::string& in) {
    std::vector<unsigned char> out(4 * ((in.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), n > 0 ? n : 0);
}

// realm="..." of a Basic challenge.
std::string RealmOf(const std::string& challenge) {
    // The search is case-sensitive, and a missing realm gives an empty string.
    std::size_t at = challenge.find("realm=");
    if (at == std::string::npos) return "";
    std::string v = challenge.substr(at + 6);
    // A quoted value runs to the next quote, or to the end when unclosed; for example, Basic
    // realm="Files", x=1 gives Files.
    if (!v.empty() && v[0] == '"') {
        std::size_t end = v.find('"', 1);
        return v.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    // An unquoted value stops at the first comma or space.
    return v.substr(0, v.find_first_of(", "));
}

}  // namespace

// The control is kept as a raw pointer. The weak life token expires when the control is destroyed,
// which is how the load learns that the pointer must not be used.
_WebLoad::_WebLoad(Web& web, const std::string& url) : __pWeb(&web), __webAlive(web.GetLifeToken()), __url(url) {}

_WebLoad::~_WebLoad() { CloseTransaction(); }

// Another load replacing this one in the control's __pLoad also makes this one dead, so its late
// callbacks do nothing.
bool _WebLoad::Live() const { return !__ended && !__webAlive.expired() && __pWeb->__pLoad.get() == this; }

// The self reference keeps the load alive even if the progress listener drops the control's
// reference. Progress 10 is raised before any fetching, and the listener may end the load during
// that call.
void _WebLoad::Start() {
    auto self = shared_from_this();
    RaiseProgress(10);
    if (!Live()) return;
    Fetch();
}

// Skips EndLoad, so the control gets no _LoadEnded call and no event is raised.
void _WebLoad::Drop() {
    __ended = true;
    CloseTransaction();
}

// The cancel event is posted to the main loop instead of being raised now, so it arrives after
// this call returns. The captured token makes the posted task do nothing if the control is gone by
// then.
void _WebLoad::Stop() {
    if (__ended) return;
    auto self = shared_from_this();
    Web* pWeb = EndLoad();
    if (pWeb == nullptr) return;
    std::weak_ptr<char> alive = __webAlive;
    Sim::EventLoop::Main().Post([pWeb, alive] {
        if (alive.expired()) return;
        if (pWeb->__pLoadingListener != nullptr) pWeb->__pLoadingListener->OnLoadingCanceled();
    });
}

// __ended is set before the control is told, so Live is already false for any callback triggered
// from _LoadEnded.
Web* _WebLoad::EndLoad() {
    __ended = true;
    CloseTransaction();
    if (__webAlive.expired()) return nullptr;
    Web* pWeb = __pWeb;
    pWeb->_LoadEnded(*this);
    return pWeb;
}

// The pointer is always cleared, so repeated calls, as from Drop and then the destructor, do
// nothing more.
void _WebLoad::CloseTransaction() {
    if (__pTransaction != nullptr && __session) __session->CloseTransaction(*__pTransaction);
    __pTransaction = nullptr;
}

// Clears only per-response state. __redirects, __authorization, __progress and __authPending
// survive, so hops are counted across the whole load, credentials go with the next request, and
// progress never steps back.
void _WebLoad::ResetResponse() {
    __status = 0;
    __statusText.clear();
    __contentType.clear();
    __contentLength = -1;
    __header.RemoveAll();
    __body.clear();
    __dataRaised = false;
    __redirect.clear();
    __authResponseDone = false;
}

void _WebLoad::Fetch() {
    std::string scheme, origin, host;
    if (!_WebPageText::SplitUrl(__url, scheme, origin, host)) {
        Finish(End::Error, WEB_BAD_URL, "not an address: " + __url);
    } else if (scheme == "file") {
        ReadFile();
    } else if (scheme == "http" || scheme == "https") {
        if (host.empty()) {
            Finish(End::Error, WEB_BAD_URL, "no host in " + __url);
            return;
        }
        // Sessions come from the control, one per origin; a null session is reported by FetchHttp.
        __session = __pWeb->_SessionFor(origin);
        FetchHttp();
    } else {
        Finish(End::Error, WEB_BAD_URL, "unsupported address: " + __url);
    }
}

// The listener is added before Submit so every callback of the transaction reaches this load. If
// any of SetUri, SetMethod or Submit fails, the transaction is closed, and E_INVALID_ARG is
// reported as a bad address while anything else is reported as no connection.
void _WebLoad::FetchHttp() {
    if (!__session) {
        Finish(End::Error, WEB_BAD_URL, "cannot reach " + __url);
        return;
    }
    HttpTransaction* pTx = __session->OpenTransactionN();
    if (pTx == nullptr) {
        Finish(End::Error, WEB_NO_CONNECTION, "no transaction");
        return;
    }
    __pTransaction = pTx;
    pTx->AddHttpTransactionListener(*this);
    HttpRequest* pRequest = pTx->GetRequest();
    const std::string uri = __url.substr(0, __url.find('#'));
    result r = pRequest->SetUri(String(uri.c_str()));
    if (r == E_SUCCESS) r = pRequest->SetMethod(NET_HTTP_METHOD_GET);
    if (r == E_SUCCESS) {
        pRequest->GetHeader()->AddField(L"Accept", L"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        if (!__authorization.empty())
            pRequest->GetHeader()->AddField(L"Authorization", String(__authorization.c_str()));
        pTx->SetTimeout(kTimeoutSec);
        r = pTx->Submit();
    }
    if (IsFailed(r)) {
        CloseTransaction();
        Finish(End::Error, r == E_INVALID_ARG ? WEB_BAD_URL : WEB_NO_CONNECTION, GetErrorMessage(r));
    }
}

// The path goes through several checks in order: the host part is stripped, the path must be
// absolute and percent-decodable, it must map under the device root, its canonical form must lie
// inside the root, it must be a regular file, and it must be within the size limit.
void _WebLoad::ReadFile() {
    namespace fs = std::filesystem;
    // A "://" is present here, because SplitUrl rejected addresses without one before ReadFile is
    // reached.
    std::string rest = __url.substr(__url.find("://") + 3);
    if (rest.size() >= 9 && (rest.compare(0, 9, "localhost") == 0 || rest.compare(0, 9, "LOCALHOST") == 0)) {
        rest = rest.substr(9);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    std::string mapped;
    const std::string root = Sim::Device::Root();
    if (rest.empty() || rest[0] != '/' || !_WebPageText::PercentDecode(rest, path) || root.empty() ||
        !Sim::Device::MapPath(path, mapped)) {
        Finish(End::Error, WEB_BAD_URL, "not a device file: " + __url);
        return;
    }
    // The file must lie inside the device, also after symbolic links.
    std::error_code ec;
    const std::string canonRoot = fs::weakly_canonical(root, ec).string();
    const std::string canonPath = ec ? std::string() : fs::weakly_canonical(mapped, ec).string();
    // Comparing against the root plus "/" rejects a sibling such as /sim/device when the root is
    // /sim/dev, and also rejects the root directory itself.
    if (ec || canonRoot.empty() || canonPath.compare(0, canonRoot.size() + 1, canonRoot + "/") != 0) {
        Finish(End::Error, WEB_BAD_URL, "outside the device: " + __url);
        return;
    }
    if (!fs::is_regular_file(canonPath, ec)) {
        Finish(End::Error, WEB_FILE_ACCESS_FAILED, "cannot read " + path);
        return;
    }
    const auto size = fs::file_size(canonPath, ec);
    // A size that cannot be read is not an error here; the read below still enforces the limit and
    // reports EFBIG.
    if (!ec && size > kMaxPageBytes) {
        Finish(End::Error, WEB_OUT_OF_MEMORY, "page too large");
        return;
    }
    // Read at its own name, as every file is (Sim::PlainFile): a link there is not followed, even
    // to a page of the device, and a FIFO put there since the look above is not waited on.
    std::string content;
    if (!Sim::PlainFile::ReadFile(mapped, kMaxPageBytes, content)) {
        if (errno == EFBIG) {
            Finish(End::Error, WEB_OUT_OF_MEMORY, "page too large");
        } else {
            Finish(End::Error, WEB_FILE_ACCESS_FAILED, "cannot read " + path);
        }
        return;
    }
    // A 200 response with Content-Type and Content-Length is built, so file pages reach listeners
    // and Deliver in the same form as HTTP pages.
    __status = 200;
    __statusText = "OK";
    __contentType = _WebPageText::MimeForPath(canonPath);
    __contentLength = static_cast<long long>(content.size());
    __header.RemoveAll();
    __header.AddRawField("Content-Type", __contentType);
    __header.AddRawField("Content-Length", std::to_string(content.size()));
    __body = std::move(content);
    // Deliver does not raise the data event again, because __dataRaised is now set.
    if (!RaiseDataReceived(__contentType, __header)) return;
    Deliver();
}

// __dataRaised is set before the listener runs, so no path raises the event twice. The listener
// sees the bare MIME type, and any decision other than continue cancels the load; otherwise
// progress moves to 30.
bool _WebLoad::RaiseDataReceived(const std::string& mime, const HttpHeader& header) {
    auto self = shared_from_this();
    __dataRaised = true;
    ILoadingListener* pListener = __pWeb->__pLoadingListener;
    WebDataHandlingDecision decision = WEB_DECISION_CONTINUE;
    if (pListener != nullptr)
        decision = pListener->OnWebDataReceived(String(_WebPageText::MimeOf(mime).c_str()), header);
    if (!Live()) return false;
    if (decision != WEB_DECISION_CONTINUE) {
        Finish(End::Canceled);
        return false;
    }
    RaiseProgress(30);
    return Live();
}

// Progress only rises: after 30, a later 10 is dropped and the listener is not called.
void _WebLoad::RaiseProgress(int progress) {
    if (progress <= __progress) return;
    __progress = progress;
    ILoadingListener* pListener = __pWeb->__pLoadingListener;
    if (pListener != nullptr) pListener->OnEstimatedProgress(progress);
}

void _WebLoad::OnTransactionHeaderCompleted(HttpSession&, HttpTransaction& tx, int, bool) {
    auto self = shared_from_this();
    // The transaction check drops callbacks from a transaction that a redirection or a credential
    // retry has replaced.
    if (!Live() || &tx != __pTransaction) return;
    HttpResponse* pResponse = tx.GetResponse();
    if (pResponse == nullptr) return;
    __status = pResponse->GetHttpStatusCode();
    __statusText = pResponse->GetStatusText().ToUtf8();
    __header = *pResponse->GetHeader();
    const std::string* pType = Field(__header, "Content-Type");
    __contentType = pType != nullptr ? *pType : "";
    const std::string* pLength = Field(__header, "Content-Length");
    // A missing Content-Length gives -1, which turns off proportional progress while the body is
    // read.
    __contentLength = pLength != nullptr ? std::atoll(pLength->c_str()) : -1;

    const std::string* pLocation = Field(__header, "Location");
    // The Location is resolved against the current address now and followed only when the
    // transaction completes; the redirect body is still read.
    if (pLocation != nullptr && !pLocation->empty() &&
        (__status == 301 || __status == 302 || __status == 303 || __status == 307 || __status == 308)) {
        __redirect = _WebPageText::Resolve(__url, *pLocation);
        return;  // followed once complete
    }
    const std::string* pChallenge = Field(__header, "WWW-Authenticate");
    // Only the first Basic challenge is answered. Once credentials were sent, __authorization is
    // non-empty, so a second 401 goes on as an HTTP error.
    if (__status == 401 && pChallenge != nullptr && __authorization.empty() &&
        NameIs(pChallenge->substr(0, 5), "basic")) {
        // Set before the listener call, so an answer given during the call is accepted by
        // Authenticate or CancelAuthentication.
        __authPending = true;
        bool answerLater = false;
        std::string scheme, origin, host;
        _WebPageText::SplitUrl(__url, scheme, origin, host);
        if (ILoadingListener* pListener = __pWeb->__pLoadingListener) {
            answerLater = pListener->OnHttpAuthenticationRequestedN(
                String(host.c_str()), String(RealmOf(*pChallenge).c_str()), AuthenticationChallenge(weak_from_this()));
        }
        if (!Live() || &tx != __pTransaction) return;  // answered with credentials: a new request runs
        // A listener that returned false without answering gets a cancel, and the 401 then
        // continues as an error page.
        if (__authPending && !answerLater) CancelAuthentication();
        return;
    }
    RaiseDataReceived(__contentType, __header);
}

void _WebLoad::OnTransactionReadyToRead(HttpSession&, HttpTransaction& tx, int) {
    auto self = shared_from_this();
    if (!Live() || &tx != __pTransaction) return;
    HttpResponse* pResponse = tx.GetResponse();
    ByteBuffer* pChunk = pResponse != nullptr ? pResponse->ReadBodyN() : nullptr;
    if (pChunk == nullptr) return;
    // The chunk is owned here and freed after copying. The size limit is checked after the append.
    __body.append(reinterpret_cast<const char*>(pChunk->GetPointer()), pChunk->GetLimit());
    delete pChunk;
    if (__body.size() > kMaxPageBytes) {
        Finish(End::Error, WEB_OUT_OF_MEMORY, "page too large");
        return;
    }
    // Progress spans 30 to 90 across the declared length; for example, 500 of 1000 bytes gives 30
    // + 60 * 500 / 1000 = 60. A body longer than declared is clamped at 90. Redirect bodies and a
    // pending 401 move nothing.
    if (__dataRaised && __redirect.empty() && __contentLength > 0) {
        const long long part = std::min<long long>(static_cast<long long>(__body.size()), __contentLength);
        RaiseProgress(30 + static_cast<int>(60 * part / __contentLength));
    }
}

void _WebLoad::OnTransactionCompleted(HttpSession&, HttpTransaction& tx) {
    auto self = shared_from_this();
    if (!Live() || &tx != __pTransaction) return;
    if (!__redirect.empty()) {
        const std::string next = __redirect;
        CloseTransaction();
        // The count rises before the check, so 10 hops are followed and the 11th fails.
        if (++__redirects > kMaxRedirects) {
            Finish(End::Error, WEB_REQUEST_MAX_EXCEEDED, "too many redirections");
            return;
        }
        bool blocked = false;
        if (ILoadingListener* pListener = __pWeb->__pLoadingListener) {
            // The listener may block the hop, which cancels the load.
            blocked = pListener->OnLoadingRequested(String(next.c_str()), WEB_NAVIGATION_OTHER);
        }
        if (!Live()) return;
        if (blocked) {
            Finish(End::Canceled);
            return;
        }
        Web& web = *__pWeb;
        web.__url = next;
        web.__loadedUrls.push_back(next);
        // The current history entry is replaced only when the index is in range; the loaded list
        // gains each hop.
        if (web.__historyIndex >= 0 && web.__historyIndex < static_cast<int>(web.__history.size())) {
            web.__history[web.__historyIndex] = next;
        }
        __url = next;
        ResetResponse();
        Fetch();
        return;
    }
    if (__authPending) {  // the listener answers later; the 401 is kept meanwhile
        __authResponseDone = true;
        CloseTransaction();
        return;
    }
    CloseTransaction();
    Deliver();
}

void _WebLoad::OnTransactionAborted(HttpSession&, HttpTransaction& tx, result r) {
    auto self = shared_from_this();
    if (!Live() || &tx != __pTransaction) return;
    // Transaction results map to loading errors; any result not listed counts as no connection.
    switch (r) {
        case E_CERTIFICATE_VERIFICATION_FAILED:
            Finish(End::Canceled);  // whatever the certificate mode
            return;
        case E_TIMEOUT: Finish(End::Error, WEB_REQUEST_TIMEOUT, GetErrorMessage(r)); return;
        case E_MAX_EXCEEDED:
        case E_OUT_OF_MEMORY: Finish(End::Error, WEB_OUT_OF_MEMORY, GetErrorMessage(r)); return;
        case E_INVALID_ARG: Finish(End::Error, WEB_BAD_URL, GetErrorMessage(r)); return;
        default: Finish(End::Error, WEB_NO_CONNECTION, GetErrorMessage(r)); return;
    }
}

void _WebLoad::OnTransactionCertVerificationRequiredN(HttpSession&, HttpTransaction&, String* pCert) {
    delete pCert;  // never accepted: verification failures abort the transaction
}

void _WebLoad::Authenticate(const std::string& userId, const std::string& password) {
    // Ignored unless a challenge is waiting and the load is still live.
    if (!__authPending || !Live()) return;
    auto self = shared_from_this();
    __authPending = false;
    // For example, user a and password b give "Basic YTpi". The old transaction is closed whether
    // or not the 401 body was complete, and the same address is fetched again with this header.
    __authorization = "Basic " + Base64(userId + ":" + password);
    CloseTransaction();
    ResetResponse();
    Fetch();
}

void _WebLoad::CancelAuthentication() {
    if (!__authPending || !Live()) return;
    auto self = shared_from_this();
    __authPending = false;
    if (ILoadingListener* pListener = __pWeb->__pLoadingListener) pListener->OnHttpAuthenticationCanceled();
    if (!Live()) return;
    // If the 401 body was fully read, it is delivered now, where its status makes it an HTTP
    // error. Otherwise the data event is raised, and the rest of the body arrives through the
    // usual callbacks before Deliver runs on completion.
    if (__authResponseDone) {
        Deliver();
    } else {
        RaiseDataReceived(__contentType, __header);  // the 401 goes on as an HTTP error
    }
}

void _WebLoad::Deliver() {
    auto self = shared_from_this();
    if (!Live()) return;
    // Status 0 means no response was recorded.
    if (__status == 0) {
        Finish(End::Error, WEB_NO_CONNECTION, "no response");
        return;
    }
    if (!__dataRaised && !RaiseDataReceived(__contentType, __header)) return;
    Web& web = *__pWeb;
    const std::string mime = _WebPageText::MimeOf(__contentType);
    WebPage page;
    page.url = __url;
    page.status = __status;
    page.mime = mime;
    // A charset named in Content-Type is used first; otherwise the control's default text encoding
    // applies.
    page.text = _WebPageText::Decode(__body, _WebPageText::CharsetOf(__contentType),
                                     web.__setting.GetDefaultTextEncoding().ToUtf8());
    if (mime == "text/html" || mime == "application/xhtml+xml") page.title = _WebPageText::Title(page.text);
    // The page is stored before the status and type checks, so error pages and unshowable content
    // are still kept on the control.
    web.__page = page;
    if (__status >= 400) {
        Finish(End::Error, WEB_HTTP_RESPONSE, std::to_string(__status) + " " + __statusText);
        return;
    }
    if (!_WebPageText::IsShowable(mime)) {
        Finish(End::Error, WEB_MIME_NOT_SUPPORTED,
               "cannot show " + (mime.empty() ? std::string("untyped content") : mime));
        return;
    }
    if (!page.title.empty()) {
        web.__title = page.title;
        if (ILoadingListener* pListener = web.__pLoadingListener)
            pListener->OnPageTitleReceived(String(page.title.c_str()));
        // The title listener may end the load or delete the control, so nothing is touched after
        // it when the load is dead.
        if (!Live()) return;
    }
    RaiseProgress(100);
    if (!Live()) return;
    Finish(End::Completed);
}

// Ends at most once. EndLoad detaches the load before the event, so the listener may start a new
// load or delete the control from within it.
void _WebLoad::Finish(End end, LoadingErrorType error, const std::string& reason) {
    if (__ended) return;
    auto self = shared_from_this();
    Web* pWeb = EndLoad();
    if (pWeb == nullptr) return;
    std::weak_ptr<char> alive = __webAlive;
    if (ILoadingListener* pListener = pWeb->__pLoadingListener) {
        switch (end) {
            case End::Completed: pListener->OnLoadingCompleted(); break;
            case End::Canceled: pListener->OnLoadingCanceled(); break;
            case End::Error: pListener->OnLoadingErrorOccurred(error, String(reason.c_str())); break;
        }
    }
    // The page is shown only on completion, while the control lives, and when the listener has not
    // started another load meanwhile.
    if (end == End::Completed && !alive.expired() && pWeb->__pUiListener != nullptr && pWeb->__pLoad == nullptr) {
        pWeb->__pUiListener->OnWebPageShowRequested(*pWeb);
    }
}

}}}  // namespace Tizen::Web::Controls
