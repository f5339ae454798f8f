#pragma once

#include "categorywidget.h"
#include "homewidget.h"

#include "messenger/core/messengerhome.h"
#include "platform/messengerlib/messengertypes.h"

#include <list>
#include <string>

namespace HV {
namespace MessengerUI {

class FriendListModel;
class MyFriendTree;
class ProfileWidget;

// The expanded home panel. It keeps the user's short-message list and passes the server's
// notices and the user's own nickname and picture changes on to the host.
class HomeExpandWidget : public HomeWidget, public MessengerHome
{
    Q_OBJECT

public:
    HomeExpandWidget(QWidget* parent, HVMsgLibInterface* bridge);
    ~HomeExpandWidget() override;

    void ChangeMyPresence(int state);
    // SetPanelFixed on the messenger's home panel, for the menus of widgets inside it.
    static void holdPanel(bool fixed);
    void OpenSettings();

    std::list<HV::Messenger::ShortMsgInfo> shortMsgList;

    QWidget* homeWindow() override { return this; }
    const std::list<HV::Messenger::ShortMsgInfo>& shortMessages() const override { return shortMsgList; }
    void setShortMessages(const std::list<HV::Messenger::ShortMsgInfo>& messages) override { shortMsgList = messages; }

    ProfileWidget* profileWidget() const { return m_profile; }
    FriendListModel* friendList() const { return m_friends; }
    MyFriendTree* friendTree() const { return m_tree; }
    CategoryWidget* categoryWidget() const { return m_categories; }

    // Whether a push notice goes on to the host: only the server's own notices, never one that
    // poses as a notice of this messenger (sender type "service", sender "messenger").
    static bool isServerNotice(const std::string& notice);

public slots:
    void slot_OnSysMsgPushNotice(const std::string& notice) override;
    void slot_OnSysMsgChangeNickName(const std::string& id, const std::wstring& newNickName) override;
    void slot_OnSysMsgChangeProfileImage(const std::string& id, const std::string& newProfileUrl) override;
    void slot_OnGetShortMsgList(bool success, HV::Messenger::ShortMsgInfoList& list) override;
    void slot_OnConnect() override;
    void slot_OnPopup(HV::MessengerUI::CategoryWidget::CategoryType type);
    void slot_OnMyPresence(const std::string& id, HV::Messenger::PresenceStateType presence) override;
    void slot_OnFriendUpdated(const std::string& id) override;
    // The answer to the member's own card refreshes the band; other members' cards are the
    // friend list's.
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName,
                         const std::string& profileImageUrl) override;
    void slot_OnSysMsgChangeGamePresence(const std::string& id, const std::wstring& gameTitle,
                                         const std::string& gameCode, const std::string& status) override;
    // While the messenger connects the indicator covers the friend list, and the presence
    // reads offline and cannot be chosen.
    void ShowLoading(bool show, int state) override;
    LoadingWidget* loadingIndicator() const { return loadingWidget(); }
    // The member's own timeline page (a click on the own picture).
    void OpenMyTimeline();

protected:
    void CreateWidgets() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isOwnId(const std::string& id) const;
    void pushLauncherCommand(const QString& command, const QString& value);

    ProfileWidget* m_profile = nullptr;
    FriendListModel* m_friends = nullptr;
    MyFriendTree* m_tree = nullptr;
    CategoryWidget* m_categories = nullptr;
};

} // namespace MessengerUI
} // namespace HV
