#pragma once

#include <QString>

// What a room's voice chat starts with: the voice server, the name this client gives it, and
// the channel to make (by name) or to join (by id).
struct VoiceStartInfo
{
    QString host;
    quint16 port = 0;
    QString clientName = QStringLiteral("HVMessenger");
    QString channelName;
    unsigned channelId = 0;

    static VoiceStartInfo ForCreate(const QString& host, quint16 port, const QString& channelName)
    {
        VoiceStartInfo info;
        info.host = host;
        info.port = port;
        info.channelName = channelName;
        return info;
    }
    static VoiceStartInfo ForJoin(const QString& host, quint16 port, unsigned channelId)
    {
        VoiceStartInfo info;
        info.host = host;
        info.port = port;
        info.channelId = channelId;
        return info;
    }
};
