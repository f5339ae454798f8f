#include "lastliveinfoparser.h"

#include <chrono>
#include <cctype>

namespace LibVex {

bool IsOkReply(const boost::property_tree::ptree& tree)
{
    return tree.get<std::string>("message", "") == "OK" && tree.get<std::string>("result", "") == "0";
}

bool IsDecimal(const std::string& text)
{
    if (text.empty() || text.size() > 18)
        return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string WithTick(const std::string& address)
{
    const auto tick = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    return address + (address.find('?') == std::string::npos ? "?" : "&") + std::to_string(tick);
}

bool LastLiveInfoParser::OnParse(const boost::property_tree::ptree& tree)
{
    if (!IsOkReply(tree))
        return false;
    const auto value = tree.get_child_optional("value");
    if (!value)
        return false;
    pid = value->get<std::string>("pid", "");
    serviceCode = value->get<std::string>("service_code", "");
    liveVersion = value->get<std::string>("live_version", "");
    const std::string url = value->get<std::string>("live_project_url", "");
    if (!IsDecimal(liveVersion) || url.empty())
        return false;
    metaAddress = WithTick(url);
    return true;
}

} // namespace LibVex
