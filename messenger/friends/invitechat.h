#pragma once

#include "messenger/widgets/shadowwidget.h"

#include <QPixmap>

#include <list>
#include <set>
#include <string>

class ImageButton;
class QCheckBox;
class QPushButton;
class QSearchLineEdit;

namespace HV {
namespace MessengerUI {

class HVMsgLibInterface;
class InviteChatSearchTree;
class InviteChatTree;
class QScrollAreaInviteUser;

// The choose-friends dialog of a new multi-user chat or of an invitation into an open room:
// the user's confirmed friends who are online, a search over them, and the chosen ones as
// chips. Callers make it shared, run exec() and, on 1, read GetSelectedUserList().
class InviteChat : public ShadowWidget
{
    Q_OBJECT

public:
    InviteChat(QWidget* parent, const QString& title, std::list<std::string> excludedIds);
    ~InviteChat() override;

    // The member ids of the chips, in the order they were chosen.
    std::list<std::string> GetSelectedUserList() const;

    int onlineCount() const { return m_onlineCount; }
    int searchCount() const { return m_searchCount; }
    bool isSearchMode() const { return m_searchMode; }
    QPushButton* closeButton() const { return m_close; }
    InviteChatTree* friendList() const { return m_friendList; }
    InviteChatSearchTree* searchList() const { return m_searchList; }
    QScrollAreaInviteUser* chipArea() const { return m_chips; }
    QSearchLineEdit* searchBox() const { return m_search; }
    QCheckBox* selectAllBox() const { return m_selectAll; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    ImageButton* removeAllButton() const { return m_removeAll; }

public slots:
    void slot_clickSelectAll(int state);
    void slot_SearchReturnPressed();
    void slot_SearchClickClear();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

private:
    void loadFriends();
    void confirm();
    void onRowChosen(InviteChatTree* tree, const std::wstring& nickName, const std::string& id, bool selected);
    void onChipClicked(InviteChatTree* tree, const std::string& id);
    void refreshSelectAll();
    void lookOfSelectAll(bool all);
    InviteChatTree* currentTree() const;
    void layOut();
    void paintEmpty(QPainter* painter, const QPixmap& picture, const QString& large, const QString& small);
    void paintLists(QPainter* painter, const QString& label, int count);
    bool isOffered(const std::string& id) const;

    QString m_title;
    QPushButton* m_close;
    QSearchLineEdit* m_search;
    QCheckBox* m_selectAll;
    int m_onlineCount = 0;
    int m_searchCount = 0;
    InviteChatTree* m_friendList;
    InviteChatSearchTree* m_searchList;
    QPixmap m_noFriend;
    QPixmap m_noResult;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QScrollAreaInviteUser* m_chips;
    ImageButton* m_removeAll;
    bool m_searchMode = false;
    std::set<std::string> m_excluded;
};

} // namespace MessengerUI
} // namespace HV
