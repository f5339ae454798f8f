#pragma once

#include "client/core/csingleton.h"
#include "gamesocketinfo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;

// The connected games: each game's socket with its number, the time it started and, while the
// client renews its application token, the renewal state. Tells the rest of the client when a
// game starts and ends. GUI thread.
class GameSocketController : public QObject, public CSingleton<GameSocketController>
{
    Q_OBJECT
    friend class CSingleton<GameSocketController>;

public:
    using Clock = std::function<QDateTime()>;

    ~GameSocketController() override;

    // Registers a new connection under the game started last, unless that game is connected
    // already. False for null, known or unregistered sockets.
    bool addGameSocket(QLocalSocket* socket);
    // The game whose process was started last and has not connected yet; its first connection
    // is tied to it.
    void setLastStartedGame(const QString& number) { m_lastStartedGame = number; }
    QString lastStartedGame() const { return m_lastStartedGame; }
    void clearLastStartedGame() { m_lastStartedGame.clear(); }
    bool startGame(QLocalSocket* socket, const QString& number);
    bool startAutoRenew(QLocalSocket* socket, const QString& number, bool renew, const QString& appKey,
                        const QString& appSecret, const QString& refreshToken, int lifetime);
    void stopAutoRenew(QLocalSocket* socket);
    void removeGameSocket(QLocalSocket* socket);

    QLocalSocket* findGameSocket(const QString& number) const;
    bool isGameRunning(const QString& number) const;
    bool hasRunningGame() const;
    QList<QLocalSocket*> getGameSockets() const;
    QString getGameNumber(QLocalSocket* socket) const;
    bool isRenewing(QLocalSocket* socket) const;
    int renewInterval(QLocalSocket* socket) const;

    void disconnectAllGames();
    // A game's connection ended: its play time goes to the platform and the usage log.
    void onGameEnd(QLocalSocket* socket);

    // Milliseconds until a token of that lifetime (seconds) is renewed: ten minutes before it
    // ends, or at its end when it is shorter; never less than one second.
    static int renewalIntervalMs(int lifetimeSeconds);
    // Whole minutes, cut towards zero.
    static int playMinutes(const QDateTime& start, const QDateTime& end);

    void setClock(Clock clock);

signals:
    void signalStartGame(QString gameNumber);
    void signalEndGame(QString gameNumber);

public slots:
    void autoRenewAuthToken();

private:
    GameSocketController();
    QDateTime now() const;
    void sendPlayEnd(const GameSocketInfo& info, const QDateTime& end);

    QMap<QLocalSocket*, GameSocketInfo> m_games;
    QString m_lastStartedGame;
    Clock m_clock;
};
