#pragma once

#include "clientstate.h"
#include "syspayload.h"

#include <QDomElement>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QXmppPresence.h>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>
#include <string>

class QXmppClient;
class QXmppMessage;
class QXmppPresence;
class QXmppRosterManager;

namespace HV {
namespace Messenger {

class GameFriendRequest;
class StanzaTap;

// The XMPP side of the messenger client. Lives on the protocol thread: every method runs there
// (the client queues them), and what the caller must see goes back as ClientState changes
// through the poster, in the order things happened.
class XmppSession : public QObject
{
    Q_OBJECT

public:
    using Poster = std::function<void(ClientState::Change)>;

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
    // Writes what the requests so far queued on the socket, now rather than on the protocol
    // thread's next turn.
    void flush();

    void changePresence(int presence);
    void userInfo(const QString& id);
    void addFriend(const QString& id, const QString& greeting);
    void removeFriend(const QString& id);
    void respondFriend(bool accepted, const QString& id);
    void updateGroups(const QString& id, const QStringList& groups);
    void getCategories();
    void setCategories(const std::string& owner, const QStringList& groups);
    void block(const QString& id);
    void unblock(const QString& id);
    void unblockAll();
    void blockList(bool detail);
    void lastActivity(const QString& id);
    void search(const std::string& key, const std::string& page, SearchKeyTypes type);
    void getShortMessages();
    void setShortMessages(const ShortMsgInfoList& list);
    void voiceServer();
    void gameFriends(const QString& webBase, long long memberNo, long long gameNo);

    void joinRoom(const QString& room);
    void leaveRoom(const QString& room);
    void sendChat(const QString& to, bool room, const QString& text);
    void sendState(const QString& to, int state);
    void invite(const QString& room, const QString& id, const QString& reason);
    void setSubject(const QString& room, const QString& subject);
    void setAffiliation(const QString& room, const QString& realJid, int affiliation);
    void sendSys(const QString& to, bool room, const SysPayload& payload);

    // Ends the connection without reporting it; the session is then destroyed on its thread.
    void shutdown();

    bool handleStanza(const QDomElement& stanza);

private:
    using IqDone = std::function<void(bool ok, const QDomElement& reply)>;

    void makeClient();
    void onConnected();
    void onDisconnected();
    void onError(int error);
    void onPresence(const QXmppPresence& presence);
    void onRosterReceived();
    void onRosterItem(const QString& bareJid, bool removed);

    void handleMessage(const QDomElement& stanza);
    void handleChatMessage(const QXmppMessage& message);
    void handleRoomMessage(const QXmppMessage& message, const QDomElement& stanza);
    void handleSys(const QXmppMessage& message, const SysPayload& payload, bool inRoom);
    void handleRoomSys(const QXmppMessage& message, const SysPayload& payload);
    void handleDirectSys(const QXmppMessage& message, const SysPayload& payload);
    static void dropPayload(const QXmppMessage& message, const SysPayload& payload, const char* why);
    void handleInvitation(const QString& room, const QDomElement& invite, const QDomElement& x);
    void handleRoomPresence(const QXmppPresence& presence);
    void handleSubscribe(const QXmppPresence& presence);

    void sendIq(const QString& type, const QString& to, const QString& payloadXml, IqDone done);
    void requestVCard(const QString& bareJid, std::function<void(bool, QString nick, QString photo)> done);
    void fetchFriendCards(const QStringList& jids);
    void sendBlock(const QString& id);
    void finishLogin();
    void storePrivate(const QString& xml, std::function<void(bool)> done);
    void loadPrivate(const QString& element, const QString& ns, std::function<void(bool, QDomElement)> done);

    FriendInfo friendFromRoster(const QString& bareJid) const;
    void postFriend(const FriendInfo& info, int wasRelation, bool announce);
    int presenceOf(const QString& bareJid) const;
    void reportLost(const std::string& reason);
    bool live() const;

    Poster m_post;
    QXmppClient* m_client = nullptr;  // a child, so that it moves to the protocol thread with us
    QXmppRosterManager* m_roster = nullptr;
    StanzaTap* m_tap = nullptr;
    QPointer<QSslSocket> m_socket;  // the connection's, once it is up
    GameFriendRequest* m_gameFriends = nullptr;  // a child, made on first use on this thread
    Account m_account;
    QHash<QString, IqDone> m_pending;
    QHash<QString, FriendInfo> m_known;  // roster members with what we learnt about them
    QHash<QString, QHash<QString, QString>> m_occupants;  // room → nick → real bare jid
    QStringList m_conferences;
    QString m_gameTitle, m_gameCode, m_gameStatus;
    int m_presence = PRESENCE_ONLINE;
    bool m_wanted = false;    // a connection is wanted (not asked to end)
    bool m_signedIn = false;  // OnConnect was reported for this connection
    bool m_rosterPending = false;
    int m_generation = 0;     // counts connection attempts; stale timers compare it
    struct Peek
    {
        QString from;
        QString nick;  // XEP-0172 nickname of a subscription request
        bool playing = false;
        QString gameTitle, gameCode, gameStatus;
    } m_peek;            // what the raw presence carried, for the parsed one that follows
    // Stanzas that come between sign-in and OnConnect (pending friend requests, messages kept
    // while the user was away): handled right after OnConnect, in the order they came.
    struct Early
    {
        QDomElement message;  // null for a presence
        QXmppPresence presence;
        Peek peek;
    };
    QList<Early> m_early;
    std::string m_lostReason;
    int m_nextIq = 0;
};

} // namespace Messenger
} // namespace HV
