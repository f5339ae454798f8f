#include "httpclient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace http {

namespace {

using Clock = std::chrono::steady_clock;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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

class StringSink : public DownloadSink
{
public:
    StringSink(std::string& body, size_t maxBytes) : m_body(body), m_max(maxBytes) {}
    bool begin(bool) override
    {
        m_body.clear();
        return true;
    }
    bool write(const char* data, size_t size) override
    {
        if (m_body.size() + size > m_max)
            return false;
        m_body.append(data, size);
        return true;
    }

private:
    std::string& m_body;
    size_t m_max;
};

} // namespace

struct HttpClient::Transfer
{
    CURL* handle = nullptr;
    DownloadSink* sink = nullptr;
    const std::atomic<bool>* abort = nullptr;
    long stallTimeoutMs = 0;
    bool begun = false;
    bool deliver = false; // false while the answer is an error page
    bool writeFailed = false;
    bool aborted = false;
    bool stalled = false;
    int64_t bytes = 0;
    curl_off_t lastSeen = -1;
    Clock::time_point lastProgress = Clock::now();

    static size_t onData(char* data, size_t size, size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (!t->begun) {
            t->begun = true;
            long code = 0;
            curl_easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &code);
            t->deliver = code >= 200 && code < 300;
            if (t->deliver && !t->sink->begin(code == 206)) {
                t->writeFailed = true;
                return CURL_WRITEFUNC_ERROR;
            }
        }
        if (!t->deliver)
            return n;
        if (!t->sink->write(data, n)) {
            t->writeFailed = true;
            return CURL_WRITEFUNC_ERROR;
        }
        t->bytes += static_cast<int64_t>(n);
        return n;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t now, curl_off_t, curl_off_t)
    {
        auto* t = static_cast<Transfer*>(self);
        if (t->abort && t->abort->load()) {
            t->aborted = true;
            return 1;
        }
        const Clock::time_point at = Clock::now();
        if (now != t->lastSeen) {
            t->lastSeen = now;
            t->lastProgress = at;
        } else if (t->stallTimeoutMs > 0
                   && std::chrono::duration_cast<std::chrono::milliseconds>(at - t->lastProgress).count()
                          > t->stallTimeoutMs) {
            t->stalled = true;
            return 1;
        }
        return 0;
    }
};

HttpClient::HttpClient() : HttpClient(Options()) {}

HttpClient::HttpClient(Options options) : m_options(std::move(options))
{
    initCurlOnce();
    m_handle = curl_easy_init();
}

HttpClient::~HttpClient()
{
    if (m_handle)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

HttpResult HttpClient::get(const std::string& url, std::string& body, size_t maxBytes)
{
    StringSink sink(body, maxBytes);
    body.clear();
    Transfer transfer;
    transfer.sink = &sink;
    return perform(url, 0, transfer);
}

HttpResult HttpClient::download(const std::string& url, int64_t offset, DownloadSink& sink)
{
    Transfer transfer;
    transfer.sink = &sink;
    return perform(url, offset, transfer);
}

HttpResult HttpClient::perform(const std::string& url, int64_t offset, Transfer& transfer)
{
    HttpResult result;
    CURL* curl = static_cast<CURL*>(m_handle);
    if (!curl) {
        result.message = "no transfer handle";
        return result;
    }
    transfer.handle = curl;
    transfer.abort = m_abort;
    transfer.stallTimeoutMs = m_options.stallTimeoutMs;

    // Options are set afresh each time; the connection cache of the handle survives reset.
    curl_easy_reset(curl);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, m_options.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_options.extraCaFromEnvironment)
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraCa);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const std::string range = std::to_string(offset) + "-";
    if (offset > 0)
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    result.curlCode = static_cast<int>(code);
    result.bytes = transfer.bytes;
    result.message = errorText[0] ? errorText : curl_easy_strerror(code);

    if (code == CURLE_OK) {
        if (result.httpCode >= 200 && result.httpCode < 300) {
            // An empty body never reached the sink; it still has to start over.
            if (!transfer.begun && !transfer.sink->begin(result.httpCode == 206)) {
                result.status = HttpResult::Status::WriteFailed;
                return result;
            }
            result.status = HttpResult::Status::Ok;
        } else {
            result.status = HttpResult::Status::HttpError;
        }
        return result;
    }
    if (transfer.writeFailed)
        result.status = HttpResult::Status::WriteFailed;
    else if (transfer.aborted)
        result.status = HttpResult::Status::Aborted;
    else if (transfer.stalled || code == CURLE_OPERATION_TIMEDOUT)
        result.status = HttpResult::Status::Stalled;
    else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL)
        result.status = HttpResult::Status::BadRequest;
    else
        result.status = HttpResult::Status::Network;
    return result;
}

std::string HttpClient::loggable(const std::string& url)
{
    const size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

std::string HttpClient::encode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                           || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace http
