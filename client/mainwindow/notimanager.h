#pragma once

#include "client/core/csingleton.h"
#include "client/webapi/memomaps.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The client's memory of the signed-in member's notifications: notices from the memo web API,
// friend requests the messenger reported, and a count per kind (0 friend requests, 1 new
// notices, 2 game activity, 3 unread messages). The badge shows totalCount(). Not a Qt object:
// whoever changes it updates the badge.
//
// Every member function that touches the maps or counts runs on the GUI thread. The fetch
// functions only ask the memo service and may run on any thread; their results are applied on
// the GUI thread.
class NotiManager : public CSingleton<NotiManager>
{
public:
    enum Kind { FriendRequests = 0, Notices = 1, GameActivity = 2, UnreadMessages = 3 };

    struct Counts
    {
        int newCount = 0;
        int total = 0;
    };
    struct Page
    {
        MemoMap memos;
        QStringList senders;
    };

    virtual ~NotiManager();

    // Asks up to three times; nothing when every attempt failed.
    static std::optional<Counts> fetchMemoCount(qint64 memberNo);
    // Nothing when the request failed or the reply's result is not 0. The senders' profiles are
    // put into the member profile cache.
    static std::optional<Page> fetchMemoList(qint64 memberNo, int startIdx, int rows);
    // The member keys named in the user lists of a successful page reply, first occurrence kept.
    static QStringList senderList(const QString& reply);

    void applyCounts(const Counts& counts);
    void applyPage(Page page);

    void requestMemoCount(qint64 memberNo);
    void requestMemoList(qint64 memberNo, int startIdx, int rows);
    void reset(bool all);
    void readAllNotices(qint64 memberNo);
    void readAllMessages(qint64 memberNo);
    void readNotice(qint64 memoSq);

    int totalCount() const;
    int newNoticeCount() const;
    int newCount(int kind) const;
    void setNewCount(int kind, int count);
    // The total of a kind from the last count request (notices only).
    int totalKindCount(int kind) const;

    QList<qint64> noticeKeys() const { return m_notices.keys(); }
    const MemoInfo* notice(qint64 memoSq) const;
    bool hasNotice(qint64 memoSq) const { return m_notices.contains(memoSq); }
    void setNoticeRead(qint64 memoSq);
    QList<qint64> messageKeys() const { return m_messages.keys(); }
    const MemoInfo* message(qint64 memoSq) const;
    void setMessageRead(qint64 memoSq);

    QStringList friendRequestKeys() const { return m_friendRequests.keys(); }
    const FriendRequest* friendRequest(const QString& senderId) const;
    void addFriendRequest(const QString& senderId, const QString& nickname, qint64 timeMs);
    void removeFriendRequest(const QString& senderId);
    void setFriendRequestRead(const QString& senderId);
    void setAllFriendRequestsRead();

private:
    friend class CSingleton<NotiManager>;
    NotiManager();

    void updateBadge() const;

    MemoMap m_messages;
    FriendRequestMap m_friendRequests;
    MemoMap m_notices;
    QMap<int, int> m_newCounts;
    QMap<int, int> m_totalCounts;
};
