#pragma once

#include "tempenv.h"

#include "testplatform/prosodyserver.h"
#include "testplatform/testplatform.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace quarn::test {

// The platform with its messenger server, for messenger tests: the test platform (accounts,
// tokens) and a Prosody that signs members in with those tokens, both on 127.0.0.1 with free
// ports. Clients trust the platform's throw-away CA through HVZU_CA_FILE, which the world sets
// for its lifetime. Members are added before or after start; each has the jid
// "<member number>@localhost".
class MessengerWorld
{
public:
    MessengerWorld();
    ~MessengerWorld();
    MessengerWorld(const MessengerWorld&) = delete;
    MessengerWorld& operator=(const MessengerWorld&) = delete;

    void addMember(qint64 memberNo, const QString& nickname, const QString& profileImage = QString());
    // A member's new nickname, which the platform serves from its next look-up on.
    void rename(qint64 memberNo, const QString& nickname);
    // Friends from the start, written into the server's rosters before it starts.
    void addFriendship(qint64 a, qint64 b) { m_friendships.append({QString::fromStdString(jid(a)), QString::fromStdString(jid(b))}); }
    // The groups a's roster files b under, a friend request from a to b waiting for an answer,
    // and a member a has blocked; all written before the server starts.
    void addGroups(qint64 a, qint64 b, const QStringList& groups) { m_groups[key(a)][key(b)] = groups; }
    void addRequest(qint64 from, qint64 to) { m_requests.append({key(from), key(to)}); }
    void addBlock(qint64 owner, qint64 blocked) { m_blocked[key(owner)].append(key(blocked)); }
    // The voice server the messenger server names in its external-services answer; set before
    // start (a test's own mumble-server).
    void setVoiceServer(const QString& host, quint16 port) { m_voiceHost = host; m_voicePort = port; }
    bool start();  // false with errorString() when either server does not come up
    QString errorString() const;

    // A live access token of the member, as the platform hands it to the client.
    std::string token(qint64 memberNo);
    // Ends a token's session on the platform.
    void expire(const std::string& token);
    static std::string jid(qint64 memberNo);

    std::string host() const { return "127.0.0.1"; }
    unsigned short port() const;
    std::string domain() const { return "localhost"; }
    std::string conference() const { return "conference.localhost"; }

    testplatform::TestPlatform& platform() { return *m_platform; }
    testplatform::ProsodyServer& prosody() { return *m_prosody; }
    TempEnv& env() { return m_env; }

private:
    void writeAccounts();
    static QString key(qint64 member) { return QString::fromStdString(jid(member)); }

    TempEnv m_env;
    QTemporaryDir m_fixtures;
    QJsonArray m_accounts;
    std::unique_ptr<testplatform::TestPlatform> m_platform;
    std::unique_ptr<testplatform::ProsodyServer> m_prosody;
    QString m_error;
    QString m_voiceHost = QStringLiteral("127.0.0.1");
    quint16 m_voicePort = 64738;
    QList<QPair<QString, QString>> m_friendships;
    QMap<QString, QMap<QString, QStringList>> m_groups;
    QList<QPair<QString, QString>> m_requests;
    QMap<QString, QStringList> m_blocked;
};

} // namespace quarn::test
