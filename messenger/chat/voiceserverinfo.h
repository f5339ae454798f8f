#pragma once

#include <QString>

// A voice server address: valid with a host and a port. Copying one record into another takes
// the host and the port only; the name stays the receiver's own.
struct VoiceServerInfo
{
    QString domain;
    quint16 port = 0;
    QString name = QStringLiteral("HVMessenger");

    VoiceServerInfo() = default;
    VoiceServerInfo(const QString& host, quint16 hostPort) : domain(host), port(hostPort) {}
    VoiceServerInfo(const VoiceServerInfo& other) : domain(other.domain), port(other.port) {}
    VoiceServerInfo& operator=(const VoiceServerInfo& other)
    {
        domain = other.domain;
        port = other.port;
        return *this;
    }
    bool isValid() const { return !domain.isEmpty() && port != 0; }
};

// A voice-chat invitation kept for a one-to-one chat whose room is not in voice chat.
struct PendingVoiceInvite
{
    VoiceServerInfo server;
    int channelId = 0;
};
