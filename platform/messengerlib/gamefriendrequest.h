#pragma once

#include "messengertypes.h"

#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;

namespace HV {
namespace Messenger {

// Game-friend recommendations come from the platform's messenger web service, not from the chat
// server: one form post over verified HTTPS with the member's messenger token. Lives on the
// thread of the session that owns it.
class GameFriendRequest : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(bool ok, const GameFriendInfo& info)>;

    explicit GameFriendRequest(QObject* parent = nullptr);

    // Asks for the members recommended to memberNo for gameNo; done runs once, on this thread.
    void ask(const QString& webBase, const QString& token, long long memberNo, long long gameNo, Done done);

    // Reads the service's answer: {"result":"0","value":{"list":[{"member_no":..,"nickname":..}]}}.
    // Bounded: at most kMaxEntries entries, nicknames cut to kMaxNickname characters.
    static bool parse(const QByteArray& body, GameFriendInfo& info);

    static constexpr int kMaxEntries = 200;
    static constexpr int kMaxNickname = 64;
    static constexpr qint64 kMaxAnswer = 1 << 20;
    static constexpr int kTimeoutMs = 15000;

private:
    QNetworkAccessManager* m_network;
};

} // namespace Messenger
} // namespace HV
