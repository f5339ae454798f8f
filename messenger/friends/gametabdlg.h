#pragma once

#include "platform/messengerlib/messengertypes.h"

#include <QDialog>

#include <string>

class QGameListCombo;
class QLabel;

namespace HV {
namespace MessengerUI {
class AddRecommendTree;
}
} // namespace HV

// The "GAME FRIEND" page of the add-friend dialog: members the server recommends for one of
// the user's games, with a friend request from each row.
class GameTabDlg : public QDialog
{
    Q_OBJECT

public:
    explicit GameTabDlg(QWidget* parent = nullptr);
    ~GameTabDlg() override;
    QGameListCombo* gameCombo() const { return m_gameCombo; }
    HV::MessengerUI::AddRecommendTree* list() const { return m_list; }

public slots:
    void slot_change_mygame(int index);
    void slot_ShowPopup();
    void slot_HidePopup();
    void slot_OnGetGameFriendRecommend(bool success, HV::Messenger::GameFriendInfo& gameFriendInfo);
    void slot_OnFriendAddRequestResult(bool success, const std::string& id, const std::string& result);
    void slot_OnUserInfo(const std::string& id, const std::wstring& nickName, const std::string& profileImageUrl);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_title;
    HV::MessengerUI::AddRecommendTree* m_list;
    QGameListCombo* m_gameCombo;
};
