#pragma once

#include "homewidget.h"

#include <QDateTime>

#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

class QPushButton;
class UserListWidget;

namespace HV {
namespace MessengerUI {

class MovieLabel;

// The minimised home panel: a narrow strip with the number of friends online and the pictures
// of up to five friends. Whether shown or not, it follows up every connection, reports a
// sign-in elsewhere, hands friend requests and accepted friendships to the host and raises the
// toast of a friend who came online.
class HomeMinWidget : public HomeWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsShown = 5;
    static constexpr int kQuietSecondsAfterConnect = 10;
    // Friends remembered for a toast until their nickname is known; beyond this the oldest go.
    static constexpr int kMaxPendingNotices = 64;
    // User infos asked per turn of the event loop when the roster comes.
    static constexpr int kUserInfoSlice = 64;

    HomeMinWidget(QWidget* parent, HVMsgLibInterface* bridge);

    void ShowLoading(bool show, int state) override;
    void UpdateOnlineCount();
    void UpdateUserList();
    void NotifyFriendOnline(const HV::Messenger::FriendInfo& info);
    // A toast of the member with the text after the nickname, whichever panel is on show.
    void ToastAbout(const std::string& id, const QString& nickname, const QString& text);

    QPushButton* onlineCountButton() const { return m_onlineCount; }
    // Over the friends icon, named "friendsButton" for the host that shows the friend list.
    QPushButton* friendsButton() const { return m_friendsButton; }
    UserListWidget* userList() const { return m_users; }
    MovieLabel* loadingAnimation() const { return m_loadingMovie; }
    size_t pendingNoticeCount() const { return m_pendingOnline.size(); }
    // Starts the quiet time after a connection at the given moment (tests shift it back).
    void setConnectTime(const QDateTime& at) { m_connectTime = at; }

public slots:
    void slot_OnConnect() override;
    void slot_OnDisconnect() override;
    void slot_OnDisconnectResult(const std::string& result) override;
    void slot_OnFriendAdded(const std::string& jid) override;
    void slot_OnFriendRemoved(const std::string& jid) override;
    void slot_OnFriendList(const HV::Messenger::FriendMap& friendData) override;
    void slot_OnFriendPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void slot_OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presenceType) override;
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName,
                         const std::string& profileImageUrl) override;
    void slot_OnFriendAddRequest(const std::string& id, const std::wstring& nickName,
                                 const std::string& createTime) override;
    void slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo) override;
    void slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName) override;
    void slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl) override;
    void slot_OnAddBlockingUser(const std::string& id) override;
    void slot_OnRemoveBlockingUser(const std::string& id) override;

protected:
    void CreateWidgets() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isOwnId(const std::string& id) const;
    static std::map<std::pair<int, std::wstring>, const HV::Messenger::FriendInfo*>
    stripCandidates(const HV::Messenger::FriendMap& friends);
    void rememberPending(const HV::Messenger::FriendInfo& info);
    void notifyPending(const std::string& id);
    void placeLoadingAnimation();
    // The count and the strip, redrawn once per turn of the event loop however many presences
    // and user-info answers came in it.
    void scheduleListUpdate();
    void askUserInfos();
    void notifyHost(const std::string& jid);

    QPushButton* m_onlineCount = nullptr;
    QPushButton* m_friendsButton = nullptr;
    UserListWidget* m_users = nullptr;
    long long m_recommendOwner = 0;
    long long m_recommendSecond = 0;
    std::list<HV::Messenger::GameFriendEntry> m_recommended;
    QDateTime m_connectTime;
    std::map<std::string, HV::Messenger::FriendInfo> m_pendingOnline;
    std::list<std::string> m_pendingOrder;  // oldest first, for the cap
    std::set<std::string> m_newFriendsUnnamed;  // accepted friends whose toast waits for the name
    std::set<std::string> m_friendsToasted;     // new friends toasted since the connection
    MovieLabel* m_loadingMovie = nullptr;
    QTimer* m_listUpdate = nullptr;
    QTimer* m_userInfoAsking = nullptr;
    // The roster's friends not asked yet, and whether each was offline (its last activity too).
    std::deque<std::pair<std::string, bool>> m_userInfoToAsk;
    struct StripEntry
    {
        std::wstring nick;
        std::string id;
        std::string picture;
        int presence;
        bool operator==(const StripEntry& o) const
        {
            return nick == o.nick && id == o.id && picture == o.picture && presence == o.presence;
        }
    };
    std::vector<StripEntry> m_shownStrip;
};

} // namespace MessengerUI
} // namespace HV
