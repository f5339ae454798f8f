#pragma once

#include <string>
#include <vector>

namespace hvcurl {

// Everything one POST needs, owned by value so it can cross to a worker thread.
struct TransferRequest
{
    std::string url;
    std::vector<std::string> params;
    int port = 0;
    bool secure = false;
    int limitSeconds = 0;
};

// Runs one request with libcurl; see hvcurl.h for the meaning of the result.
class CurlTransfer
{
public:
    static int run(const TransferRequest& request, std::string& answer);

    // Name, value, ... as a percent-encoded form body; a trailing name without value is sent
    // with an empty one.
    static std::string formBody(const std::vector<std::string>& params);

    static constexpr int kDefaultLimitSeconds = 30;
    static constexpr int kRefused = -1;
};

} // namespace hvcurl
