#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace http {

// Where a download's bytes go. begin() is told whether the server honoured the resume offset;
// when it did not, the sink must start over from byte 0.
class DownloadSink
{
public:
    virtual ~DownloadSink() = default;
    virtual bool begin(bool resumed) = 0;
    virtual bool write(const char* data, size_t size) = 0;
};

struct HttpResult
{
    enum class Status {
        Ok,          // 2xx and the whole body arrived
        HttpError,   // the server answered with a status outside 2xx
        Network,     // host not resolved, connection refused or broken, transfer cut short
        Stalled,     // connect time-out, or no data for the stall time-out
        WriteFailed, // the sink refused the data (disk full, write error)
        Aborted,     // the caller's abort flag was raised
        BadRequest   // the address could not be used at all
    };
    Status status = Status::BadRequest;
    long httpCode = 0;
    int curlCode = 0;
    int64_t bytes = 0;   // body bytes delivered by this transfer
    std::string message; // curl's error text, never the address's query

    bool ok() const { return status == Status::Ok; }
    // A failure that may pass when tried again: the network, a stall, or a server that is busy
    // or failing (5xx, 408, 429).
    bool transient() const
    {
        return status == Status::Network || status == Status::Stalled
               || (status == Status::HttpError && (httpCode >= 500 || httpCode == 408 || httpCode == 429));
    }
};

// One libcurl easy handle reused for every request of its owner, so consecutive files go over
// the same kept-alive connection. Not thread-safe: each worker owns its client.
// TLS is always verified; HVZU_CA_FILE names an extra CA trusted beside the system's.
class HttpClient
{
public:
    struct Options
    {
        long connectTimeoutMs = 10000;
        long stallTimeoutMs = 30000; // a transfer that moves no byte this long fails
        std::string userAgent = "CLIENT_VEX";
        // Whether HVZU_CA_FILE may add a trusted authority; a release build of the updater
        // trusts only the system's.
        bool extraCaFromEnvironment = true;
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Transfers stop soon after *flag becomes true (checked several times a second).
    void setAbortFlag(const std::atomic<bool>* flag) { m_abort = flag; }

    // A small document (API reply, meta document); bodies above maxBytes fail.
    HttpResult get(const std::string& url, std::string& body, size_t maxBytes = 64u << 20);
    // A file from offset on ("Range: bytes=N-" when offset > 0).
    HttpResult download(const std::string& url, int64_t offset, DownloadSink& sink);

    // The address as it may appear in a log: without its query and fragment.
    static std::string loggable(const std::string& url);
    // Percent-encodes a query value or path segment (RFC 3986 unreserved characters stay).
    static std::string encode(const std::string& text);

private:
    struct Transfer;
    HttpResult perform(const std::string& url, int64_t offset, Transfer& transfer);

    Options m_options;
    void* m_handle = nullptr;
    const std::atomic<bool>* m_abort = nullptr;
};

} // namespace http
