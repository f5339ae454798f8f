#pragma once

// The friend of the chat room benches: a bare XMPP client on a thread of its own, so that its
// work and buffers stay off the measured GUI thread's path.
#include "bench/benchloop.h"

#include "chatmembers.h"
#include "messengerworld.h"
#include "tests/platform/messengerlib/barexmpp.h"

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QXmppMessage.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// In each bench's own unit, as the chat tests' Member it uses.
namespace {

class FloodSender
{
public:
    FloodSender(quarn::test::MessengerWorld& world, qint64 self, qint64 to)
        : m_world(world), m_self(self), m_to(QString::fromStdString(quarn::test::MessengerWorld::jid(to))),
          m_token(world.token(self))
    {
        m_thread.start();
        runThere([this] {
            m_peer = std::make_unique<quarn::test::BareXmpp>();
            if (!m_peer->connect(m_world.host(), m_world.port(), quarn::test::MessengerWorld::jid(m_self), m_token))
                m_peer.reset();
            m_pacer = std::make_unique<QTimer>();
            m_pacer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_pacer.get(), &QTimer::timeout, [this] { sendNext(); });
        });
    }
    ~FloodSender()
    {
        runThere([this] {
            m_pacer.reset();
            m_peer.reset();
        });
        m_thread.quit();
        m_thread.wait();
    }
    bool connected() const { return m_peer != nullptr; }
    // The texts "flood line <from>" to "flood line <from + count - 1>", at once.
    void send(int from, int count)
    {
        QStringList texts;
        for (int i = from; i < from + count; ++i)
            texts << QString("flood line %1: the quick brown fox jumps over the lazy dog").arg(i);
        sendPaced(texts, 0);
    }
    // The texts one every `intervalMs` (0: all at once); returns at once.
    void sendPaced(const QStringList& texts, int intervalMs)
    {
        runThere([this, texts, intervalMs] {
            m_queue += texts;
            if (intervalMs <= 0) {
                while (!m_queue.isEmpty())
                    sendNext();
                return;
            }
            m_pacer->start(intervalMs);
        });
    }

private:
    void sendNext()
    {
        if (m_queue.isEmpty()) {
            m_pacer->stop();
            return;
        }
        QXmppMessage message(QString(), m_to, m_queue.takeFirst());
        message.setType(QXmppMessage::Chat);
        m_peer->client().sendPacket(message);
    }
    void runThere(const std::function<void()>& work) { quarn::bench::runOn(m_thread, work); }

    quarn::test::MessengerWorld& m_world;
    qint64 m_self;
    QString m_to;
    std::string m_token;
    QThread m_thread;
    std::unique_ptr<quarn::test::BareXmpp> m_peer;
    std::unique_ptr<QTimer> m_pacer;
    QStringList m_queue;
};

// The bench's member and the friend who floods them, on servers of their own: the member signed
// in with the whole messenger and the friend listed, the sender connected. Null (said on stderr)
// when any of it fails.
struct FloodPair
{
    std::unique_ptr<Member> me;
    std::unique_ptr<FloodSender> sender;
};
inline FloodPair startFloodPair(quarn::test::MessengerWorld& world, qint64 me, qint64 flooder)
{
    using quarn::test::MessengerWorld;
    world.addMember(me, "Bench Member");
    world.addMember(flooder, "Flood Friend");
    world.addFriendship(me, flooder);
    FloodPair pair;
    if (!world.start()) {
        std::fprintf(stderr, "cannot start the servers: %s\n", qPrintable(world.errorString()));
        return {};
    }
    pair.me = std::make_unique<Member>(world, me);
    Member& member = *pair.me;
    if (!member.connected() ||
        !quarn::bench::waitFor([&] { return member.bridge()->GetFriends().count(MessengerWorld::jid(flooder)) > 0; },
                               30000)) {
        std::fprintf(stderr, "the member did not sign in\n");
        return {};
    }
    pair.sender = std::make_unique<FloodSender>(world, flooder, me);
    if (!pair.sender->connected()) {
        std::fprintf(stderr, "the friend did not sign in\n");
        return {};
    }
    return pair;
}

} // namespace
