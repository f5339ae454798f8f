#include "qaliveinfoparser.h"

#include "platform/http/httpclient.h"

namespace LibVex {

bool QaLiveInfoParser::OnParse(const boost::property_tree::ptree& tree)
{
    m_qa = false;
    if (!IsOkReply(tree))
        return false;
    const auto value = tree.get_child_optional("value");
    if (!value)
        return false;
    std::string url;
    for (const auto& member : *value) {
        const std::string& key = member.first;
        const std::string text = member.second.get_value<std::string>();
        if (key == "pid")
            pid = text;
        else if (key == "service_code")
            serviceCode = text;
        else if (key == "live_version")
            liveVersion = text;
        else if (key == "qa_version") {
            liveVersion = text;
            m_qa = true;
        } else if (key == "live_project_url")
            url = text;
    }
    if (!IsDecimal(liveVersion))
        return false;
    if (m_qa) {
        // The service code comes from the reply, so it is encoded before it becomes a path.
        const std::string service = http::HttpClient::encode(serviceCode);
        metaAddress = m_qaMetaBase + service + "/" + service + "_" + liveVersion + ".json";
        return true;
    }
    if (url.empty())
        return false;
    metaAddress = WithTick(url);
    return true;
}

} // namespace LibVex
