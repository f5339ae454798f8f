#include "hvcurl.h"

#include "asyncposter.h"
#include "curltransfer.h"

namespace {

hvcurl::TransferRequest makeRequest(const char* url, const std::vector<std::string>* params, int port,
                                    bool secure, int limit)
{
    hvcurl::TransferRequest request;
    request.url = url ? url : "";
    if (params)
        request.params = *params;
    request.port = port;
    request.secure = secure;
    request.limitSeconds = limit;
    return request;
}

} // namespace

int post_sync(const char* url, std::vector<std::string>* params, int port, unsigned char secure,
              int limit, std::string* answer)
{
    std::string body;
    const int code = hvcurl::CurlTransfer::run(makeRequest(url, params, port, secure != 0, limit), body);
    if (answer)
        *answer = std::move(body);
    return code;
}

int post_async(const char* url, std::vector<std::string>* params, int port, int secure, int limit,
               hvcurl_completion done)
{
    hvcurl::AsyncPoster::instance().post(makeRequest(url, params, port, secure != 0, limit),
                                         std::move(done));
    return 0;
}
