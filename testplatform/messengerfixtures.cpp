#include "messengerfixtures.h"

#include "fixtures.h"
#include "testplatform.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace testplatform {

namespace {

QPair<QString, QString> pairOf(const QJsonValue& value)
{
    const QJsonArray two = value.toArray();
    return two.size() == 2 ? QPair<QString, QString>{two.at(0).toString(), two.at(1).toString()}
                           : QPair<QString, QString>{};
}

} // namespace

void MessengerFixtures::apply(const Fixtures& fixtures, ProsodyServer::Options& options)
{
    const QJsonObject fixture = fixtures.json("messenger.json").toObject();
    for (const QJsonValue& pair : fixture.value("friendships").toArray())
        if (const auto two = pairOf(pair); !two.first.isEmpty())
            options.friendships.append(two);
    const QJsonObject groups = fixture.value("rosterGroups").toObject();
    for (auto owner = groups.begin(); owner != groups.end(); ++owner) {
        const QJsonObject contacts = owner.value().toObject();
        for (auto contact = contacts.begin(); contact != contacts.end(); ++contact)
            for (const QJsonValue& group : contact.value().toArray())
                options.groups[owner.key()][contact.key()].append(group.toString());
    }
    for (const QJsonValue& pair : fixture.value("requests").toArray())
        if (const auto two = pairOf(pair); !two.first.isEmpty())
            options.requests.append(two);
    const QJsonObject blocked = fixture.value("blockedMembers").toObject();
    for (auto owner = blocked.begin(); owner != blocked.end(); ++owner)
        for (const QJsonValue& jid : owner.value().toArray())
            options.blocked[owner.key()].append(jid.toString());
}

bool MessengerFixtures::addToEnvFile(const QString& path, quint16 port)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject fields = root.value("fields").toObject();
    fields.insert("messengerHost", "127.0.0.1");
    fields.insert("messengerPort", int(port));
    root.insert("fields", fields);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(root).toJson()) > 0;
}

std::unique_ptr<ProsodyServer> MessengerFixtures::start(TestPlatform& platform, const QString& dataDir, QString* error,
                                                        quint16 voicePort)
{
    ProsodyServer::Options chat;
    chat.platformOrigin = platform.httpOrigin();
    chat.certFile = platform.serverCertFile();
    chat.keyFile = platform.serverKeyFile();
    chat.dataDir = dataDir;
    if (voicePort != 0)
        chat.voicePort = voicePort;
    apply(platform.fixtures(), chat);
    auto prosody = std::make_unique<ProsodyServer>(chat);
    if (!prosody->start()) {
        *error = prosody->errorString();
        return nullptr;
    }
    if (!addToEnvFile(platform.envFile(), prosody->port())) {
        *error = QStringLiteral("cannot name the messenger server in the env file");
        return nullptr;
    }
    return prosody;
}

} // namespace testplatform
