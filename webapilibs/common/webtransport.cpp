#include "webtransport.h"

#include "platform/hvcurl/hvcurl.h"

#include <cctype>
#include <vector>

namespace webapi {

WebTransport::WebTransport(int port, bool secure, int limitSeconds)
    : m_port(port), m_secure(secure), m_limitSeconds(limitSeconds)
{
}

std::string WebTransport::percentEncode(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string WebTransport::PostParams(const std::string& url, const ParamMap& params) const
{
    std::vector<std::string> pairs;
    pairs.reserve(params.size() * 2);
    for (const auto& [name, value] : params) {
        pairs.push_back(name);
        pairs.push_back(value);
    }
    std::string answer;
    post_sync(url.c_str(), &pairs, m_port, m_secure ? 1 : 0, m_limitSeconds, &answer);
    return answer;
}

} // namespace webapi
