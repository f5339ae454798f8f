#pragma once

#include "blockingarea.h"
#include "cardarea.h"
#include "chatarea.h"
#include "clientstate.h"
#include "directoryarea.h"
#include "iqdeadlines.h"
#include "payloadarea.h"
#include "presencearea.h"
#include "roomarea.h"
#include "rosterarea.h"
#include "storagearea.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QXmppPresence.h>
#include <QString>

#include <functional>
#include <string>

class QXmppClient;
class QXmppRosterManager;

namespace HV {
namespace Messenger {

class StanzaTap;

// The XMPP side of the messenger client. Lives on the caller's thread, and what the caller must
// see goes back as ClientState changes through the poster, in the order things happened; the
// poster delivers them from the event loop, never from inside the session. The session keeps the connection, the raw
// requests and the order of stanzas; each protocol area (roster, presence, rooms, chat,
// private storage, blocking, cards, directory, payloads) is a class of its own over it.
class XmppSession : public QObject
{
    Q_OBJECT

public:
    using Poster = std::function<void(ClientState::Change)>;
    using IqDone = std::function<void(bool ok, const QDomElement& reply)>;

    struct Account
    {
        QString host;
        quint16 port = 0;
        QString jid;  // bare
        QString token;
        QString resource;
        QString serviceJid;  // trusted sender of notices besides the server
        QString botJid;      // trusted bot occupant of rooms
    };

    explicit XmppSession(Poster post);
    ~XmppSession() override;

    void connectTo(const Account& account);
    void disconnectNow();
    void setPassword(const QString& token);
    // Writes what is queued on the socket now. Also done each time the thread is about to wait:
    // whatever was sent since goes out in one write, before the thread sleeps.
    void flush();
    // Writes what is queued once it fills a TLS record, without waiting for the turn to end: the
    // server works on the first of a burst of requests while the rest are still being made, and
    // a burst holds no more than a record here.
    void flushIfFull();
    // Ends the connection without reporting it; the session is destroyed right after.
    void shutdown();

    bool handleStanza(const QDomElement& stanza);

    RosterArea& roster() { return m_rosterArea; }
    PresenceArea& presence() { return m_presenceArea; }
    RoomArea& rooms() { return m_roomArea; }
    ChatArea& chat() { return m_chatArea; }
    StorageArea& storage() { return m_storageArea; }
    BlockingArea& blocking() { return m_blockingArea; }
    CardArea& cards() { return m_cardArea; }
    DirectoryArea& directory() { return m_directoryArea; }
    PayloadArea& payloads() { return m_payloadArea; }

    // What the areas share: the poster, the raw requests and the current connection (a new
    // QXmppClient each attempt, so never kept by an area).
    void post(ClientState::Change change) { m_post(std::move(change)); }
    // payloadXml empty: a disco#items query (the only request without a payload of its own).
    void sendIq(const QString& type, const QString& to, const QString& payloadXml, IqDone done);
    QXmppClient* client() const { return m_client; }
    QXmppRosterManager* rosterManager() const { return m_rosterManager; }
    const Account& account() const { return m_account; }
    int generation() const { return m_generation; }
    bool signedIn() const { return m_signedIn; }
    bool live() const;

private:
    void makeClient();
    void onConnected();
    void onDisconnected();
    void onError(int error);
    void onPresence(const QXmppPresence& presence);
    void finishLogin();
    void reportLost(const std::string& reason);
    void expireIq(const QString& id);

    Poster m_post;
    QXmppClient* m_client = nullptr;  // a child, destroyed with the session
    QXmppRosterManager* m_rosterManager = nullptr;
    StanzaTap* m_tap = nullptr;
    QPointer<QSslSocket> m_socket;  // the connection's, once it is up
    Account m_account;
    static constexpr int kIqTimeoutMs = 15000;
    static constexpr qint64 kRecordBytes = 16384;  // the largest TLS record's payload
    QHash<QString, IqDone> m_pending;
    IqDeadlines m_iqDeadlines{kIqTimeoutMs, [this](const QString& id) { expireIq(id); }};
    bool m_wanted = false;    // a connection is wanted (not asked to end)
    bool m_signedIn = false;  // OnConnect was reported for this connection
    int m_generation = 0;     // counts connection attempts; stale timers compare it
    // Stanzas that come between sign-in and OnConnect (pending friend requests, messages kept
    // while the user was away): handled right after OnConnect, in the order they came.
    struct Early
    {
        QDomElement message;  // null for a presence
        QXmppPresence presence;
        PresenceArea::Peek peek;
    };
    QList<Early> m_early;
    std::string m_lostReason;
    int m_nextIq = 0;

    RosterArea m_rosterArea{*this};
    PresenceArea m_presenceArea{*this};
    RoomArea m_roomArea{*this};
    ChatArea m_chatArea{*this};
    StorageArea m_storageArea{*this};
    BlockingArea m_blockingArea{*this};
    CardArea m_cardArea{*this};
    DirectoryArea m_directoryArea{*this};
    PayloadArea m_payloadArea{*this};
};

} // namespace Messenger
} // namespace HV
