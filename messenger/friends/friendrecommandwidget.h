#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QWidget>

#include <string>

class QGameListCombo;
class QPushButton;

namespace HV {
namespace MessengerUI {

class LoadingWidget;
class RecommandFriendTree;

// The lower pane of the friend page: members the server recommends for one of the user's
// games who are not friends yet, each with a one-click friend request. Collapsed it is a
// title line that asks to be opened.
class FriendRecommandWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FriendRecommandWidget(QWidget* parent = nullptr);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    int recommendCount() const { return m_recommendCount; }
    QGameListCombo* gameCombo() const { return m_gameCombo; }
    RecommandFriendTree* recommendTree() const { return m_recommendTree; }
    QPushButton* moreButton() const { return m_moreButton; }
    LoadingWidget* loading() const { return m_loading; }

signals:
    void signal_ChangeMode(bool show);

public slots:
    void slot_OnConnect();
    void slot_ShowPopup();
    void slot_HidePopup();
    void slot_change_mygame(int nIndex);
    void slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo);
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void styleCombo(bool pressed);
    void showLoading(bool show);

    bool m_collapsed = false;
    int m_recommendCount = 0;
    QGameListCombo* m_gameCombo;
    RecommandFriendTree* m_recommendTree;
    QPushButton* m_moreButton;
    int m_mouseState = 0;
    LoadingWidget* m_loading;
    bool m_waitingReply = false;
};

} // namespace MessengerUI
} // namespace HV
