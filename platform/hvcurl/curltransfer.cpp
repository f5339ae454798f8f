#include "curltransfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace hvcurl {
namespace {

// A runaway server must not exhaust memory; replies of the web APIs are small.
constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(char* text) const { curl_free(text); }
};

struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    auto* answer = static_cast<std::string*>(userData);
    const size_t bytes = size * count;
    if (answer->size() + bytes > kMaxAnswerBytes)
        return 0;  // makes libcurl abort the transfer
    answer->append(data, bytes);
    return bytes;
}

// The system's trusted CAs stay loaded; the test platform's CA is added beside them.
CURLcode addExtraCa(CURL*, void* sslContext, void*)
{
    const char* caFile = std::getenv("HVZU_CA_FILE");
    if (caFile && *caFile) {
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        X509_STORE_load_file(store, caFile);
    }
    return CURLE_OK;
}

struct UrlParts
{
    bool valid = false;
    bool https = false;
    bool hasPort = false;
};

UrlParts inspectUrl(const std::string& url)
{
    UrlParts parts;
    std::unique_ptr<CURLU, CurlDeleter> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return parts;
    char* scheme = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return parts;
    std::unique_ptr<char, CurlDeleter> schemeOwner(scheme);
    const std::string schemeText(scheme);
    if (schemeText != "http" && schemeText != "https")
        return parts;
    parts.valid = true;
    parts.https = schemeText == "https";
    char* port = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_PORT, &port, 0) == CURLUE_OK) {
        parts.hasPort = true;
        curl_free(port);
    }
    return parts;
}

} // namespace

std::string CurlTransfer::formBody(const std::vector<std::string>& params)
{
    initCurlOnce();
    std::string body;
    for (size_t i = 0; i < params.size(); i += 2) {
        const std::string& name = params[i];
        const std::string value = i + 1 < params.size() ? params[i + 1] : std::string();
        std::unique_ptr<char, CurlDeleter> escapedName(
            curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size())));
        std::unique_ptr<char, CurlDeleter> escapedValue(
            curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())));
        if (!escapedName || !escapedValue)
            continue;
        if (!body.empty())
            body += '&';
        body += escapedName.get();
        body += '=';
        body += escapedValue.get();
    }
    return body;
}

int CurlTransfer::run(const TransferRequest& request, std::string& answer)
{
    initCurlOnce();
    answer.clear();
    const UrlParts parts = inspectUrl(request.url);
    if (!parts.valid || (request.secure && !parts.https))
        return kRefused;

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return kRefused;
    CURL* handle = curl.get();
    const std::string body = formBody(request.params);
    const long limit = request.limitSeconds > 0 ? request.limitSeconds : kDefaultLimitSeconds;

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    if (!parts.hasPort && request.port > 0 && request.port < 65536)
        curl_easy_setopt(handle, CURLOPT_PORT, static_cast<long>(request.port));
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, limit);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limit);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // The CA store is extended per request, so a cached store must not be shared.
    curl_easy_setopt(handle, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &addExtraCa);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    // Without this libcurl may wait for a "100 Continue" before sending a larger body.
    std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        answer.clear();
        return -static_cast<int>(code);
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

} // namespace hvcurl
