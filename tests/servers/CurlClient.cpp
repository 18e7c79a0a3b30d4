/*
 * Sends one HTTP request per call through a fresh libcurl easy handle and returns the transfer
 * code, response status and received body. Send builds a header list that blanks libcurl's own
 * Accept and Expect fields, and Content-Type unless the caller gives one, then appends the
 * caller's fields in order. Collect appends each received chunk to the result body, and HasHeader
 * matches a field name case-insensitively. The handle and header list live only for the one call.
 */
#include "CurlClient.h"

#include <strings.h>

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning the full byte count tells libcurl the chunk was taken; any smaller value would
    // make it abort the transfer.
    return size * count;
}

bool HasHeader(const std::vector<std::string>& headers, const char* name) {
    const size_t n = std::char_traits<char>::length(name);
    for (const auto& h : headers) {
        // The name must be followed directly by a colon: for "Content-Type", "content-type: x"
        // matches with its colon at index 12, while "Content-Type-X: y" does not.
        if (h.size() > n && h[n] == ':' && ::strncasecmp(h.c_str(), name, n) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

CurlClient::CurlClient(std::string caFile) : caFile_(std::move(caFile)) {}

CurlClient::Result CurlClient::Send(const std::string& method, const std::string& url,
                                    const std::vector<std::string>& headers, const std::string* body,
                                    long timeoutMs) const {
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.code = CURLE_FAILED_INIT;
        return result;
    }
    curl_slist* list = nullptr;
    // A field with nothing after its colon removes the field libcurl would add by itself.
    list = curl_slist_append(list, "Accept:");
    list = curl_slist_append(list, "Expect:");
    if (!HasHeader(headers, "Content-Type")) {
        list = curl_slist_append(list, "Content-Type:");
    }
    for (const auto& h : headers) {
        list = curl_slist_append(list, h.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
    // With no CA directory, peer verification relies on caFile_ alone.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (body != nullptr) {
        // The body is not copied and is sent as its size bytes, so zero bytes inside it go out
        // too.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    result.code = curl_easy_perform(curl);
    // When no response arrived, status keeps its initial 0.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The list is freed only after perform, because the handle uses it during the transfer.
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}
