#include "cremotelogcontroller.h"

#include "platform/hvcurl/hvcurl.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <vector>

namespace {

void fillBlank(std::string& field, const std::string& fallback)
{
    if (field.empty())
        field = fallback;
}

void member(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* name, const std::string& value)
{
    writer.Key(name);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

} // namespace

CRemoteLogController::CRemoteLogController(const std::string& collectorBase) : m_collectorUrl(collectorBase + "/quarn")
{
}

CRemoteLogController::~CRemoteLogController() = default;

std::string CRemoteLogController::localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string CRemoteLogController::prepare(RemoteLogInfo& info, const RemoteLogExtra& extra) const
{
    fillBlank(info.logType, "client");
    info.productCode = "tirn7pc";
    fillBlank(info.deviceId, m_deviceId);
    fillBlank(info.user, m_user);
    fillBlank(info.ip, m_ip);
    fillBlank(info.actionTime, localTimeNow());
    fillBlank(info.clientVersion, "v0.0");

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    member(writer, "log_type", info.logType);
    // The record names the device by the caller's device id; the product code is not sent.
    member(writer, "deviceid", info.deviceId);
    member(writer, "user", info.user);
    member(writer, "ip", info.ip);
    member(writer, "action_time", info.actionTime);
    member(writer, "action_code", info.actionCode);
    if (!extra.names.empty() && extra.names.size() == extra.values.size()) {
        writer.Key("action_info");
        writer.StartObject();
        for (size_t i = 0; i < extra.names.size(); ++i)
            member(writer, extra.names[i].c_str(), extra.values[i]);
        writer.EndObject();
    }
    member(writer, "client_ver", info.clientVersion);
    member(writer, "client_os", info.clientOs);
    member(writer, "graphic", info.graphic);
    member(writer, "memory", info.memory);
    writer.EndObject();
    return buffer.GetString();
}

void CRemoteLogController::SendLog(RemoteLogInfo& info, RemoteLogExtra& extra)
{
    std::vector<std::string> params{"log", prepare(info, extra)};
    post_async(m_collectorUrl.c_str(), &params, kPort, 0, kLimitSeconds, [](int, std::string) {});
}

void CRemoteLogController::SetUser(std::string user)
{
    m_user = std::move(user);
}

void CRemoteLogController::SetIp(std::string ip)
{
    m_ip = std::move(ip);
}

void CRemoteLogController::SetDeviceId(std::string deviceId)
{
    m_deviceId = std::move(deviceId);
}
