#pragma once

#include <map>
#include <string>

namespace webapi {

using ParamMap = std::map<std::string, std::string>;

// Hands one request of a web controller to the transfer library: the pairs in ascending name
// order, the controller's port and secure flag, and its time limit in seconds.
class WebTransport
{
public:
    WebTransport(int port, bool secure, int limitSeconds);

    // The reply body; empty when the exchange produced nothing.
    std::string PostParams(const std::string& url, const ParamMap& params) const;

    // RFC 3986 percent-encoding of everything but the unreserved characters, for a value
    // that goes into a query.
    static std::string percentEncode(const std::string& value);

    int port() const { return m_port; }
    bool secure() const { return m_secure; }
    int limitSeconds() const { return m_limitSeconds; }

private:
    int m_port;
    bool m_secure;
    int m_limitSeconds;
};

} // namespace webapi
