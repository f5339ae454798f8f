#include "gamesocketcontroller.h"

#include "hvzulocalserver.h"
#include "client/gameinstall/session/sessioncontext.h"

#include "client/records/gamedata.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapigame.h"

#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace {
constexpr qint64 kRenewMarginMs = 600000;
constexpr qint64 kMinimumIntervalMs = 1000;
} // namespace

GameSocketController::GameSocketController() = default;

GameSocketController::~GameSocketController() = default;

void GameSocketController::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime GameSocketController::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool GameSocketController::addGameSocket(QLocalSocket* socket)
{
    if (!socket || m_games.contains(socket))
        return false;
    const QString code = m_lastStartedGame;
    if (isGameRunning(code))
        return false;
    m_games.insert(socket, GameSocketInfo());
    startGame(socket, code);
    m_lastStartedGame.clear();
    return true;
}

bool GameSocketController::startGame(QLocalSocket* socket, const QString& number)
{
    const auto it = m_games.find(socket);
    if (it == m_games.end())
        return false;
    it->gameNumber = number;
    it->startTime = now();
    emit signalStartGame(number);
    return true;
}

int GameSocketController::renewalIntervalMs(int lifetimeSeconds)
{
    qint64 interval = static_cast<qint64>(lifetimeSeconds) * 1000;
    if (interval > kRenewMarginMs)
        interval -= kRenewMarginMs;
    // A lifetime of zero or less would renew in a tight loop.
    interval = qBound<qint64>(kMinimumIntervalMs, interval, std::numeric_limits<int>::max());
    return static_cast<int>(interval);
}

int GameSocketController::playMinutes(const QDateTime& start, const QDateTime& end)
{
    const qint64 seconds = start.secsTo(end);
    return seconds > 0 ? static_cast<int>(seconds / 60) : 0;
}

bool GameSocketController::startAutoRenew(QLocalSocket* socket, const QString& number, bool renew,
                                          const QString& appKey, const QString& appSecret,
                                          const QString& refreshToken, int lifetime)
{
    const auto it = m_games.find(socket);
    if (it == m_games.end())
        return false;
    it->gameNumber = number;
    if (!renew)
        return true;
    // An earlier timer of this game, no longer stored, finds no entry when it fires.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(renewalIntervalMs(lifetime));
    connect(timer, &QTimer::timeout, this, &GameSocketController::autoRenewAuthToken);
    timer->start();
    it->appKey = appKey;
    it->appSecret = appSecret;
    it->refreshToken = refreshToken;
    it->renewTimer = timer;
    return true;
}

void GameSocketController::stopAutoRenew(QLocalSocket* socket)
{
    const auto it = m_games.find(socket);
    if (it == m_games.end() || it->refreshToken.isEmpty() || !it->renewTimer)
        return;
    it->appKey.clear();
    it->appSecret.clear();
    it->refreshToken.clear();
    it->renewTimer->stop();
    it->renewTimer->deleteLater();
    it->renewTimer = nullptr;
}

void GameSocketController::removeGameSocket(QLocalSocket* socket)
{
    const auto it = m_games.find(socket);
    if (it == m_games.end())
        return;
    if (it->renewTimer) {
        it->renewTimer->stop();
        it->renewTimer->deleteLater();
    }
    m_games.erase(it);
}

QLocalSocket* GameSocketController::findGameSocket(const QString& number) const
{
    for (auto it = m_games.begin(); it != m_games.end(); ++it) {
        if (it->gameNumber == number)
            return it.key();
    }
    return nullptr;
}

bool GameSocketController::isGameRunning(const QString& number) const
{
    return findGameSocket(number) != nullptr;
}

bool GameSocketController::hasRunningGame() const
{
    return !m_games.isEmpty();
}

QList<QLocalSocket*> GameSocketController::getGameSockets() const
{
    return m_games.keys();
}

QString GameSocketController::getGameNumber(QLocalSocket* socket) const
{
    return m_games.value(socket).gameNumber;
}

bool GameSocketController::isRenewing(QLocalSocket* socket) const
{
    const auto it = m_games.find(socket);
    return it != m_games.end() && it->renewTimer && it->renewTimer->isActive();
}

int GameSocketController::renewInterval(QLocalSocket* socket) const
{
    const auto it = m_games.find(socket);
    return it != m_games.end() && it->renewTimer ? it->renewTimer->interval() : -1;
}

void GameSocketController::disconnectAllGames()
{
    for (QLocalSocket* socket : m_games.keys())
        socket->disconnectFromServer();
}

void GameSocketController::autoRenewAuthToken()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    if (!timer)
        return;
    QLocalSocket* socket = nullptr;
    GameSocketInfo info;
    for (auto it = m_games.begin(); it != m_games.end(); ++it) {
        if (!it->refreshToken.isEmpty() && it->renewTimer == timer) {
            socket = it.key();
            info = it.value();
            break;
        }
    }
    HVZULocalServer* server = HVZULocalServer::instance();
    if (!socket || !server)
        return;
    const QPointer<QLocalSocket> guard(socket);
    const QPointer<QTimer> timerGuard(timer);
    QString refreshToken;
    int lifetime = 3599;
    const int result = server->renewGameToken(socket, info.appKey, info.appSecret, info.refreshToken, refreshToken,
                                              lifetime);
    // The renewal waited for the web; the game may have gone, or renewed on its own, meanwhile.
    if (result != 0 || !guard || !timerGuard)
        return;
    const auto it = m_games.find(socket);
    if (it == m_games.end() || it->renewTimer != timer)
        return;
    timer->stop();
    timer->setInterval(renewalIntervalMs(lifetime));
    timer->setSingleShot(true);
    timer->start();
    it->refreshToken = refreshToken;
}

void GameSocketController::sendPlayEnd(const GameSocketInfo& info, const QDateTime& end)
{
    const QString minutes = QString::number(playMinutes(info.startTime, end));
    // The page's "Last played" follows this play, not the log the library was loaded with.
    if (WebapiGame::Instance().setGameLog(info.gameNumber, minutes) == 0)
        SessionContext::refreshPlayLogs();
    if (const HvType_Game::GameData* record = SessionContext::gameRecord(info.gameNumber)) {
        const QString title = record->catalogue() ? record->catalogue()->gameName : QString();
        WebapiGame::Instance().sendGameStatus(SessionContext::memberNoText(), title, info.gameNumber, false);
    }
    RemoteLog::Instance().sendLog(QStringLiteral("game.end"), QJsonObject{{QStringLiteral("playtime"), minutes}});
}

void GameSocketController::onGameEnd(QLocalSocket* socket)
{
    const auto it = m_games.find(socket);
    if (it == m_games.end())
        return;
    const GameSocketInfo info = it.value();
    // The web requests wait in an event loop of their own; run them after the channel has
    // finished with this disconnection, never inside it, so that no other connection of the
    // channel is released underneath its caller.
    if (!info.gameNumber.isEmpty()) {
        const QDateTime end = now();
        QMetaObject::invokeMethod(
            this, [this, info, end] { sendPlayEnd(info, end); }, Qt::QueuedConnection);
    }
    removeGameSocket(socket);
    emit signalEndGame(info.gameNumber);
}
