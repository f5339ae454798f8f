#include "messengerworld.h"

#include "testplatform/tokenstore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quarn::test {
namespace {

constexpr int kTokenLifetime = 3600;

} // namespace

MessengerWorld::MessengerWorld() = default;

MessengerWorld::~MessengerWorld()
{
    if (m_prosody)
        m_prosody->stop();
    if (m_platform)
        m_platform->stop();
}

void MessengerWorld::addMember(qint64 memberNo, const QString& nickname, const QString& profileImage)
{
    const QJsonObject account{{"user_id", QString("member%1").arg(memberNo)},
                              {"password", "pw"},
                              {"member_no", double(memberNo)},
                              {"nickname", nickname},
                              {"profile_img", profileImage}};
    m_accounts.append(account);
    // Before start the file is written once by start(): thousands of members stay linear.
    if (m_platform)
        writeAccounts();
}

void MessengerWorld::rename(qint64 memberNo, const QString& nickname)
{
    for (int i = 0; i < m_accounts.size(); ++i) {
        QJsonObject account = m_accounts.at(i).toObject();
        if (qint64(account.value("member_no").toDouble()) != memberNo)
            continue;
        account.insert("nickname", nickname);
        m_accounts.replace(i, account);
    }
    if (m_platform)
        writeAccounts();
}

void MessengerWorld::writeAccounts()
{
    QFile file(m_fixtures.path() + "/accounts.json");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(m_accounts).toJson(QJsonDocument::Compact));
}

bool MessengerWorld::start()
{
    writeAccounts();
    testplatform::TestPlatform::Options platformOptions;
    platformOptions.fixturesDir = m_fixtures.path();
    m_platform = std::make_unique<testplatform::TestPlatform>(platformOptions);
    if (!m_platform->start()) {
        m_error = "test platform: " + m_platform->errorString();
        return false;
    }
    testplatform::ProsodyServer::Options options;
    options.platformOrigin = m_platform->httpOrigin();
    options.certFile = m_platform->serverCertFile();
    options.keyFile = m_platform->serverKeyFile();
    options.friendships = m_friendships;
    options.groups = m_groups;
    options.requests = m_requests;
    options.blocked = m_blocked;
    options.voiceHost = m_voiceHost;
    options.voicePort = m_voicePort;
    m_prosody = std::make_unique<testplatform::ProsodyServer>(options);
    if (!m_prosody->start()) {
        m_error = "prosody: " + m_prosody->errorString();
        return false;
    }
    m_env.setEnv("HVZU_CA_FILE", m_platform->caFile().toLocal8Bit());
    return true;
}

QString MessengerWorld::errorString() const
{
    return m_error;
}

std::string MessengerWorld::token(qint64 memberNo)
{
    testplatform::TokenStore tokens(m_platform->fixtures());
    return tokens.issue(memberNo, "messenger", kTokenLifetime).accessToken.toStdString();
}

void MessengerWorld::expire(const std::string& token)
{
    testplatform::TokenStore(m_platform->fixtures()).expire(QString::fromStdString(token));
}

std::string MessengerWorld::jid(qint64 memberNo)
{
    return std::to_string(memberNo) + "@localhost";
}

unsigned short MessengerWorld::port() const
{
    return m_prosody ? m_prosody->port() : 0;
}

} // namespace quarn::test
