#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class PelmarkEventHandler;
class LobbySession;

// One game's lobby session: the SDK object (from its module, loaded with the first session)
// opened under the game's number and the signed-in member, and the handler that sends its
// results to the game. The session start waits a bounded time for the service; a session that
// did not start keeps its SDK object (later requests still go to it) and is marked stopped.
// Requests and the destructor run on the GUI thread; the SDK calls the handler on threads of
// its own.
class PelmarkClientThread : public QThread
{
public:
    static constexpr int kStartWaitMs = 5000;

    PelmarkClientThread(unsigned int gameNumber, quint64 memberNo, const QByteArray& userId, const QByteArray& address,
                        const QByteArray& countryCode, const QString& host, unsigned int port,
                        QObject* parent = nullptr);
    ~PelmarkClientThread() override;

    bool requestLobbyList();
    bool requestLobby(quint32 lobby);
    bool createLobby(quint32 value);
    bool joinLobby(quint32 lobby);
    bool leaveLobby(quint32 lobby);
    bool setGameServer(quint32 lobby, quint32 address, quint32 port);
    bool getGameServer(quint32 lobby);
    bool setLobbyData(quint32 lobby, const QByteArray& key, const QByteArray& value);
    bool getLobbyData(quint32 lobby, const QByteArray& key);
    bool delLobbyData(quint32 lobby, const QByteArray& key);
    bool setUserReady(quint32 lobby, bool ready);
    bool startGame(quint32 lobby, bool start);

    unsigned int gameNumber() const { return m_gameNumber; }
    bool isStopped() const { return m_stop; }
    void setStop() { m_stop = true; }
    // Ends the SDK session at once: no result comes afterwards.
    void endSession();

protected:
    void run() override;

private:
    bool ready() const { return m_sdk && m_handler; }

    unsigned int m_gameNumber;
    std::unique_ptr<PelmarkEventHandler> m_handler;
    std::unique_ptr<LobbySession> m_sdk; // null when the lobby SDK could not be loaded
    std::atomic_bool m_stop{false};
};
