#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;

// One friend as the list shows it. Texts are plain text: a nickname is never rendered as markup.
struct FriendRow
{
    std::string id;
    QString nickName;  // "No NickName" when the server gave none
    int presence = HV::Messenger::PRESENCE_OFFLINE;
    QString activity;  // last activity as a text, shown on offline rows
    std::string gameTitle;
    std::string gameCode;
    std::string gameStatus;
    std::string profileImageUrl;
};

struct FriendCategory
{
    QString name;  // display name
    std::vector<FriendRow> rows;  // sorted: playing, online, busy, away, offline, then by nickname
};

// Whether row a is listed above row b: the friend trees' row order, a strict weak ordering.
bool isRowBefore(const FriendRow& a, const FriendRow& b);

// The friend list without its widgets: the categories in the order the tree shows them, the
// confirmed friends filed under the display names of their groups, and the category and drop
// operations that keep the server's group lists and category list in step through the bridge.
// The widget tree (MyFriendTree) draws what this holds; tests drive it against the real server.
class FriendListModel : public QObject
{
    Q_OBJECT

public:
    FriendListModel(HVMsgLibInterface* bridge, QObject* parent = nullptr);

    static QString groupDisplayName(const std::wstring& group);
    static std::wstring storedGroupName(const QString& category);
    static QString formatLastActivity(int seconds);
    static QString favoriteName();
    static QString friendsName();
    static int presenceRank(int presence);
    // A game number text read as an integer, 0 when it is no number: only this goes into URLs.
    static int gameNumber(const std::string& code);

    const std::vector<FriendCategory>& categories() const { return m_view; }
    QStringList categoryNames() const;
    const FriendCategory* category(const QString& name) const;
    bool hasFriendIn(const QString& category, const std::string& id) const;
    // The friend's row in the category, found by its place in the order; null when not there.
    const FriendRow* findRow(const FriendCategory& category, const std::string& id) const;
    int friendCount() const { return int(m_friends.size()); }
    bool offlineHidden() const { return m_offlineHidden; }
    bool toggleOfflineFriends();

    // Category operations of the header menu. Each answers whether it changed anything.
    QString newCategory();
    bool renameCategory(const QString& current, const QString& newName);
    bool removeCategory(const QString& name);
    bool moveCategoryUp(const QString& name);
    bool moveCategoryDown(const QString& name);
    // The drop of friend `id`, dragged out of `source`, on category `destination`: out of FRIENDS
    // it is a copy, out of any other category a move.
    bool dropFriend(const std::string& id, const QString& source, const QString& destination);

    // A copy of a confirmed friend into a category (the favourites, a user category), and its
    // removal from one other than FRIENDS; a friend whose last category goes stays a friend
    // under FRIENDS. Unknown ids and categories change and send nothing.
    bool addToCategory(const std::string& id, const QString& category);
    bool removeFromCategory(const std::string& id, const QString& category);
    bool isFriendInCategory(const std::string& id, const QString& category) const;
    bool isFriend(const std::string& id) const { return m_friends.count(id) > 0; }

    // Blocks a confirmed friend on the server; anything else sends nothing.
    bool blockFriend(const std::string& id);
    // Blocked members are left out of every category until the block is lifted.
    bool isBlocked(const std::string& id) const { return m_blocked.count(id) > 0; }

    // How often the offline rows' "... ago" texts are brought up to date.
    static constexpr int kActivityTickMs = 60000;
    // The clock the "... ago" texts count with (milliseconds since the epoch); tests set one.
    void setClock(std::function<qint64()> now);
    // Brings the "... ago" texts up to date (the timer does it every kActivityTickMs).
    void tick();

    // Re-reads every friend from the bridge (done when the roster comes).
    void refresh();
    // Re-reads one friend's record and moves or repaints that friend's rows only.
    void refreshFriend(const std::string& id);
    // The same, gathered: every id noted before the event loop comes round again is read once.
    void noteFriendChanged(const std::string& id);
    bool hasNotedChanges() const { return !m_noted.empty(); }
    void applyCategoryList(const std::list<std::wstring>& groups);

signals:
    // Categories, their order or many rows changed: the whole view is new.
    void changed();
    // Only these friends' rows changed (came, went, moved or show something new).
    void rowsChanged(const std::vector<std::string>& ids);

private:
    bool isCategory(const QString& name) const;
    bool isUserCategory(const QString& name) const;
    void ensureCategory(const QString& name, int at = -1);
    void rebuild();
    bool readFriend(const std::string& id);
    bool needsNewCategory(const std::string& id) const;
    void placeRows(const std::string& id);
    void placeRows(const std::vector<std::string>& ids);
    static FriendRow placedKey(const FriendRow& row);
    FriendRow makeRow(const std::string& id, const HV::Messenger::FriendInfo& info);
    std::set<QString> shownCategories(const std::string& id, const HV::Messenger::FriendInfo& info) const;
    void flushNoted();
    void updateGroups(const std::string& id, const std::list<std::wstring>& groups);
    void applySentGroups();
    void requestDefaultGroup(const HV::Messenger::FriendInfo& info);
    void sendDefaultGroups();
    void saveCategoryList();
    void onGamePresence(const std::string& id, const std::string& title, const std::string& code,
                        const std::string& status);
    void onCategoryList(bool success, HV::Messenger::FriendGroupInfoList& lists);
    void onBlockingList(std::list<HV::Messenger::BlockingUserInfo>& list);
    void setBlocked(const std::string& id, bool blocked);

    int secondsSinceActivity(const std::string& id, int reported);

    HVMsgLibInterface* m_bridge;
    std::function<qint64()> m_now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    std::map<std::string, std::pair<int, qint64>> m_activitySeen;  // reported seconds, when reported
    QTimer m_activityTick;
    std::vector<QString> m_order;  // categories the tree holds, FAVORITE first
    std::map<std::string, HV::Messenger::FriendInfo> m_friends;  // relation 8 only
    std::set<std::string> m_defaultGroupPending;
    std::deque<std::string> m_defaultGroupQueue;  // pending, not sent yet
    QTimer m_defaultGroupSending;
    static constexpr int kRequestSlice = 64;  // default groups sent per turn of the event loop
    static constexpr int kFlushSlice = 256;   // gathered changes read per turn of the event loop
    std::map<std::string, std::list<std::wstring>> m_sentGroups;  // sent, not yet back from the server
    std::set<std::string> m_blocked;
    struct Game
    {
        std::string title, code, status;
    };
    std::map<std::string, Game> m_games;  // the latest game presence signalled per friend
    std::vector<FriendCategory> m_view;
    std::map<std::string, FriendRow> m_placed;  // the key (presence, name) each friend's rows were placed by
    std::set<std::string> m_noted;
    QTimer m_flush;
    bool m_offlineHidden = false;
    int m_savesUnanswered = 0;
};

} // namespace MessengerUI
} // namespace HV
