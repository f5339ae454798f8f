#include "payloadfields.h"

#include "xmppwire.h"

#include <QByteArray>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr int kMaxP2P = 65535;
constexpr int kMaxPort = 8;  // characters of a port as text

} // namespace

PayloadFields::GamePresence PayloadFields::gamePresence(const SysPayload& p)
{
    return {bounded(p.field("title"), kMaxName), bounded(p.field("code"), kMaxName),
            bounded(p.field("status"), kMaxName)};
}

PayloadFields::Screenshot PayloadFields::screenshot(const SysPayload& p, int urlLimit)
{
    Screenshot shot;
    for (const QString& item : p.items)
        shot.urls.push_back(wide(bounded(item, urlLimit)));
    shot.count = std::to_string(shot.urls.size());
    shot.time = u8(bounded(p.field("time"), kMaxName));
    return shot;
}

PayloadFields::VoiceInvite PayloadFields::voiceInvite(const SysPayload& p)
{
    return {u8(bounded(p.field("room"), kMaxName)), u8(bounded(p.field("host"), kMaxName)),
            u8(bounded(p.field("port"), kMaxPort)), u8(bounded(p.field("channel"), kMaxName)), wide(p.field("text"))};
}

std::string PayloadFields::voiceRoom(const SysPayload& p)
{
    return u8(bounded(p.field("voiceroom"), kMaxName));
}

std::optional<PayloadFields::VoiceInfo> PayloadFields::voiceInfo(const SysPayload& p)
{
    const uint port = p.field("port").toUInt();
    if (port > 65535)
        return std::nullopt;
    return VoiceInfo{u8(bounded(p.field("host"), kMaxName)), static_cast<unsigned short>(port)};
}

std::optional<std::string> PayloadFields::p2pData(const SysPayload& p)
{
    const QByteArray data = QByteArray::fromBase64(p.field("data").toLatin1());
    if (data.size() > kMaxP2P)
        return std::nullopt;
    return std::string(data.constData(), size_t(data.size()));
}

} // namespace Messenger
} // namespace HV
