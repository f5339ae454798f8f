#include "lobbyservice.h"

#include "servicekit.h"
#include "testplatform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <httplib.h>

namespace testplatform {

namespace {

constexpr int kNoSuchLobby = 404;
constexpr int kNoSession = 401;
constexpr int kNoSuchKey = 410;

QJsonObject ok(QJsonObject reply = {})
{
    reply.insert("result_code", 0);
    reply.insert("message", "ok");
    return reply;
}

QJsonObject refused(int code, const QString& message)
{
    return QJsonObject{{"result_code", code}, {"message", message}};
}

QJsonObject initialLobbies(const Fixtures& fixtures)
{
    QJsonValue file = fixtures.json("lobbies.json");
    const QJsonArray list = file.isObject() ? file.toObject().value("lobbies").toArray() : file.toArray();
    QJsonObject lobbies;
    for (const QJsonValue& lobby : list)
        lobbies.insert(QString::number(lobby.toObject().value("lobby_no").toInt()), lobby);
    return lobbies;
}

QJsonArray events(const QJsonObject& lobby)
{
    QJsonObject info = lobby;
    info.remove("user_list");
    info.remove("lobby_name");
    return QJsonArray{QJsonObject{{"event", "lobby_info"}, {"data", info}},
                      QJsonObject{{"event", "lobby_users"},
                                  {"data", QJsonObject{{"user_list", lobby.value("user_list").toArray()}}}}};
}

// One operation on the lobby table, under the platform's state lock.
class Operation
{
public:
    Operation(TestPlatform& platform, const QJsonObject& body)
        : m_platform(platform)
        , m_body(body)
        , m_session(platform.fixtures().state("lobbySessions").toObject().value(body.value("session").toString())
                        .toObject())
    {
    }

    QJsonObject run(const QString& op)
    {
        QJsonObject reply;
        const QJsonObject initial = initialLobbies(m_platform.fixtures());
        m_platform.fixtures().updateState("lobbies", [&](const QJsonValue& stored) {
            QJsonObject lobbies = stored.isObject() ? stored.toObject() : initial;
            reply = apply(op, lobbies);
            return lobbies;
        });
        return reply;
    }

private:
    int lobbyNo() const { return m_body.value("lobby_no").toInt(); }
    qint64 member() const { return m_body.value("member_no").toVariant().toLongLong(); }

    QJsonObject userOf() const
    {
        return QJsonObject{{"member_no", member()}, {"user_id", m_session.value("user_id").toString()}, {"ready", false}};
    }

    QJsonObject withUser(QJsonObject lobby, bool present) const
    {
        QJsonArray users;
        for (const QJsonValue& user : lobby.value("user_list").toArray()) {
            if (user.toObject().value("member_no").toVariant().toLongLong() != member())
                users.append(user);
        }
        if (present)
            users.append(userOf());
        lobby.insert("user_list", users);
        return lobby;
    }

    QJsonObject apply(const QString& op, QJsonObject& lobbies)
    {
        if (op == "list") {
            QJsonArray list;
            for (const QJsonValue& lobby : lobbies)
                list.append(QJsonObject{{"lobby_no", lobby.toObject().value("lobby_no")},
                                        {"lobby_name", lobby.toObject().value("lobby_name")}});
            return ok({{"lobby_list", list}});
        }
        if (op == "create") {
            int number = 1;
            while (lobbies.contains(QString::number(number)))
                ++number;
            QJsonObject lobby{{"lobby_no", number},      {"lobby_name", QString("lobby %1").arg(number)},
                              {"max_user_count", m_body.value("value").toInt()},
                              {"captain", member()},     {"start", false},
                              {"ip", ""},                {"port", 0},
                              {"etc", QJsonArray()},     {"user_list", QJsonArray()}};
            lobby = withUser(lobby, true);
            lobbies.insert(QString::number(number), lobby);
            return ok({{"lobby_no", number}, {"events", events(lobby)}});
        }
        const QString key = QString::number(lobbyNo());
        if (!lobbies.contains(key))
            return refused(kNoSuchLobby, "no such lobby");
        QJsonObject lobby = lobbies.value(key).toObject();
        QJsonObject reply = ok({{"lobby_no", lobbyNo()}});
        if (op == "join") {
            lobby = withUser(lobby, true);
        } else if (op == "leave") {
            lobby = withUser(lobby, false);
        } else if (op == "gameserver/set") {
            const quint32 address = static_cast<quint32>(m_body.value("address").toVariant().toLongLong());
            lobby.insert("ip", QString("%1.%2.%3.%4").arg(address & 0xFF).arg((address >> 8) & 0xFF)
                                   .arg((address >> 16) & 0xFF).arg(address >> 24));
            lobby.insert("port", m_body.value("port").toInt());
        } else if (op == "gameserver/get") {
            return ok({{"lobby_no", lobbyNo()}, {"server_ip", lobby.value("ip")}, {"server_port", lobby.value("port")}});
        } else if (op.startsWith("data/")) {
            return data(op, lobby, lobbies, key);
        } else if (op == "ready") {
            QJsonArray users;
            for (const QJsonValue& user : lobby.value("user_list").toArray()) {
                QJsonObject entry = user.toObject();
                if (entry.value("member_no").toVariant().toLongLong() == member())
                    entry.insert("ready", m_body.value("ready").toBool());
                users.append(entry);
            }
            lobby.insert("user_list", users);
        } else if (op == "start") {
            lobby.insert("start", m_body.value("start").toBool());
        }
        lobbies.insert(key, lobby);
        reply.insert("events", events(lobby));
        return reply;
    }

    QJsonObject data(const QString& op, QJsonObject& lobby, QJsonObject& lobbies, const QString& lobbyKey)
    {
        const QString name = m_body.value("key").toString();
        QJsonArray pairs;
        QJsonValue found(QJsonValue::Undefined);
        for (const QJsonValue& pair : lobby.value("etc").toArray()) {
            if (pair.toObject().value("key").toString() == name)
                found = pair.toObject().value("value");
            else
                pairs.append(pair);
        }
        if (op == "data/get") {
            if (found.isUndefined())
                return refused(kNoSuchKey, "no such key");
            return ok({{"lobby_no", lobbyNo()}, {"key", name}, {"value", found}});
        }
        if (op == "data/set")
            pairs.append(QJsonObject{{"key", name}, {"value", m_body.value("value").toString()}});
        else if (found.isUndefined())
            return refused(kNoSuchKey, "no such key");
        lobby.insert("etc", pairs);
        lobbies.insert(lobbyKey, lobby);
        return ok({{"lobby_no", lobbyNo()}, {"events", events(lobby)}});
    }

    TestPlatform& m_platform;
    QJsonObject m_body;
    // Read before the lobby table is locked: the state lock is taken once at a time.
    QJsonObject m_session;
};

QJsonObject openSession(TestPlatform& platform, const QJsonObject& body)
{
    const QString id = QString("s%1-%2-%3")
                           .arg(body.value("member_no").toVariant().toLongLong())
                           .arg(body.value("game_no").toInt())
                           .arg(platform.recorder().count("lobby"));
    platform.fixtures().updateState("lobbySessions", [&](const QJsonValue& stored) {
        QJsonObject sessions = stored.toObject();
        sessions.insert(id, QJsonObject{{"member_no", body.value("member_no")},
                                        {"user_id", body.value("user_id")},
                                        {"game_no", body.value("game_no")}});
        return sessions;
    });
    return ok({{"session", id}});
}

} // namespace

void LobbyService::install(httplib::Server& server, TestPlatform& platform)
{
    ServiceKit::post(server, R"(/lobby/v1\.0/(.+))", [&platform](const httplib::Request& request,
                                                                  httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(platform, "lobby", request);
        const QString op = QString::fromStdString(request.matches[1]);
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        if (op == "session") {
            ServiceKit::replyJson(response, openSession(platform, body));
            return;
        }
        const QJsonObject sessions = platform.fixtures().state("lobbySessions").toObject();
        if (!sessions.contains(body.value("session").toString())) {
            ServiceKit::replyJson(response, refused(kNoSession, "no session"));
            return;
        }
        ServiceKit::replyJson(response, Operation(platform, body).run(op));
    });
}

} // namespace testplatform
