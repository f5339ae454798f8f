#include "pelmarkclientthread.h"

#include "pelmarkeventhandler.h"

#include "platform/pelcli/lobbysessions.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Session starts are made one at a time across the process.
QMutex& startLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

PelmarkClientThread::PelmarkClientThread(unsigned int gameNumber, quint64 memberNo, const QByteArray& userId,
                                         const QByteArray& address, const QByteArray& countryCode, const QString& host,
                                         unsigned int port, QObject* parent)
    : QThread(parent)
    , m_gameNumber(gameNumber)
    , m_handler(std::make_unique<PelmarkEventHandler>(gameNumber))
{
    QString error;
    m_sdk = LobbySessions::create(&error);
    if (!m_sdk)
        qWarning("PelmarkClientThread   no lobby SDK: %s", qUtf8Printable(error));
    QMutexLocker locker(&startLock());
    bool started = m_sdk && m_sdk->init(m_handler.get(), gameNumber, memberNo, userId.constData(), address.constData(),
                               countryCode.constData(), true)
                   && m_sdk->start(host.toUtf8().constData(), port, true);
    // The service may never answer; the client must not hang on it.
    if (started)
        started = m_handler->waitStarted(kStartWaitMs);
    if (!started) {
        qWarning("PelmarkClientThread   the lobby session of game %u did not start", gameNumber);
        m_stop = true;
    }
}

PelmarkClientThread::~PelmarkClientThread()
{
    endSession();
}

void PelmarkClientThread::endSession()
{
    m_stop = true;
    if (m_sdk) {
        m_sdk->end();
        m_sdk->deinit();
    }
}

void PelmarkClientThread::run()
{
    while (!m_stop)
        msleep(100);
}

bool PelmarkClientThread::requestLobbyList()
{
    return ready() && (m_sdk->request_lobby_list(), true);
}

bool PelmarkClientThread::requestLobby(quint32 lobby)
{
    return ready() && (m_sdk->request_lobby(lobby), true);
}

bool PelmarkClientThread::createLobby(quint32 value)
{
    return ready() && (m_sdk->create_lobby(1, value), true);
}

bool PelmarkClientThread::joinLobby(quint32 lobby)
{
    return ready() && (m_sdk->join_lobby(lobby), true);
}

bool PelmarkClientThread::leaveLobby(quint32 lobby)
{
    return ready() && (m_sdk->leave_lobby(lobby), true);
}

bool PelmarkClientThread::setGameServer(quint32 lobby, quint32 address, quint32 port)
{
    return ready() && (m_sdk->set_gameserver(lobby, address, port), true);
}

bool PelmarkClientThread::getGameServer(quint32 lobby)
{
    return ready() && (m_sdk->get_gameserver(lobby), true);
}

bool PelmarkClientThread::setLobbyData(quint32 lobby, const QByteArray& key, const QByteArray& value)
{
    return ready() && (m_sdk->set_lobbydata(lobby, key.constData(), value.constData()), true);
}

bool PelmarkClientThread::getLobbyData(quint32 lobby, const QByteArray& key)
{
    return ready() && (m_sdk->get_lobbydata(lobby, key.constData()), true);
}

bool PelmarkClientThread::delLobbyData(quint32 lobby, const QByteArray& key)
{
    return ready() && (m_sdk->del_lobbydata(lobby, key.constData()), true);
}

bool PelmarkClientThread::setUserReady(quint32 lobby, bool ready_)
{
    return ready() && (m_sdk->set_userdata_ready(lobby, ready_), true);
}

bool PelmarkClientThread::startGame(quint32 lobby, bool start)
{
    return ready() && (m_sdk->start_game(lobby, start), true);
}
