#include "pelmarkeventhandler.h"

#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "platform/os/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <optional>

namespace {

std::optional<QJsonObject> parse(const char* json)
{
    if (!json)
        return std::nullopt;
    const QJsonDocument document = JsonText::read(QByteArray(json));
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray textOf(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toUtf8();
}

int intOf(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toVariant().toInt();
}

} // namespace

PelmarkEventHandler::PelmarkEventHandler(unsigned int gameNumber)
    : m_server(HVZULocalServer::instance())
    , m_socket(GameSocketController::Instance().findGameSocket(QString::number(gameNumber)))
{
}

PelmarkEventHandler::~PelmarkEventHandler() = default;

void PelmarkEventHandler::onStarted(int, const char*)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_started = true;
    }
    m_startedCondition.notify_all();
}

bool PelmarkEventHandler::waitStarted(int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_startedCondition.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_started; });
}

void PelmarkEventHandler::sendResult(const char* operation, const char* json)
{
    const auto object = parse(json);
    if (!m_server || !m_socket || !object)
        return;
    const IpcLobbyResult record{operation, intOf(*object, "result_code"), textOf(*object, "message")};
    m_server->sendLobbyResult(m_socket, &record);
}

void PelmarkEventHandler::onLobbyList(int code, const char* json, int)
{
    const auto object = parse(json);
    if (code != 0 || !m_server || !m_socket || !object)
        return;
    IpcLobbyList record;
    for (const QJsonValue& entry : object->value(QLatin1String("lobby_list")).toArray()) {
        if (record.lobbies.size() == IpcLobbyList::kMaxLobbies)
            break;
        record.lobbies.append({intOf(entry.toObject(), "lobby_no"), textOf(entry.toObject(), "lobby_name")});
    }
    m_server->sendLobbyList(m_socket, &record);
}

void PelmarkEventHandler::onRequestLobby(int, const char* json, int)
{
    sendResult("RequestLobbyInfo", json);
}

void PelmarkEventHandler::onCreateLobby(int, const char* json, int)
{
    sendResult("CreateLobby", json);
}

void PelmarkEventHandler::onJoinLobby(int, const char* json, int)
{
    sendResult("JoinLobby", json);
}

void PelmarkEventHandler::onLeaveLobby(int, const char* json, int)
{
    sendResult("LeaveLobby", json);
}

void PelmarkEventHandler::onSetGameServer(int, const char* json, int)
{
    sendResult("SetGameServer", json);
}

void PelmarkEventHandler::onGetGameServer(int code, const char* json, int)
{
    const auto object = parse(json);
    if (code != 0 || !m_server || !m_socket || !object)
        return;
    const IpcLobbyGameServer record{intOf(*object, "lobby_no"), textOf(*object, "server_ip"),
                                    intOf(*object, "server_port")};
    m_server->sendLobbyGameServer(m_socket, &record);
}

void PelmarkEventHandler::onSetLobbyData(int, const char* json, int)
{
    sendResult("SetLobbyData", json);
}

void PelmarkEventHandler::onGetLobbyData(int, const char* json, int)
{
    const auto object = parse(json);
    if (!m_server || !m_socket || !object)
        return;
    IpcLobbyData record;
    record.code = intOf(*object, "result_code");
    record.message = textOf(*object, "message");
    if (record.code == 0) {
        record.lobby = intOf(*object, "lobby_no");
        record.key = textOf(*object, "key");
        record.value = textOf(*object, "value");
    }
    m_server->sendLobbyData(m_socket, &record);
}

void PelmarkEventHandler::onDelLobbyData(int, const char* json, int)
{
    sendResult("DelLobbyData", json);
}

void PelmarkEventHandler::onSetUserReady(int, const char* json, int)
{
    sendResult("SetUserReady", json);
}

void PelmarkEventHandler::onStartGame(int, const char* json, int)
{
    sendResult("StartGame", json);
}

void PelmarkEventHandler::onLobbyInfo(const char* json, int)
{
    const auto object = parse(json);
    if (!m_server || !m_socket || !object)
        return;
    IpcLobbyInfo record;
    record.lobby = intOf(*object, "lobby_no");
    record.maxUsers = intOf(*object, "max_user_count");
    record.captain = static_cast<qint64>(intOf(*object, "captain"));
    record.started = object->value(QLatin1String("start")).toBool();
    record.port = intOf(*object, "port");
    record.address = textOf(*object, "ip");
    for (const QJsonValue& pair : object->value(QLatin1String("etc")).toArray()) {
        if (record.data.size() == IpcLobbyInfo::kMaxPairs)
            break;
        record.data.append({textOf(pair.toObject(), "key"), textOf(pair.toObject(), "value")});
    }
    m_server->sendLobbyInfo(m_socket, &record);
}

void PelmarkEventHandler::onLobbyUsers(const char* json, int)
{
    const auto object = parse(json);
    if (!m_server || !m_socket || !object)
        return;
    IpcLobbyUserList record;
    for (const QJsonValue& entry : object->value(QLatin1String("user_list")).toArray()) {
        if (record.users.size() == IpcLobbyUserList::kMaxUsers)
            break;
        const QJsonObject user = entry.toObject();
        record.users.append({static_cast<qint64>(intOf(user, "member_no")), textOf(user, "user_id"),
                             user.value(QLatin1String("ready")).toBool()});
    }
    m_server->sendLobbyUserList(m_socket, &record);
}
