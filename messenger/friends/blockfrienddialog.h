#pragma once

#include "platform/messengerlib/messengertypes.h"

#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/shadowwidget.h"

#include <list>
#include <set>
#include <string>

class QCheckBox;
class QPushButton;

namespace HV {
namespace MessengerUI {

class BlockFriendTreeChild;
class HVMsgLibInterface;

// The blocked members, one tickable row each, under one category "friend".
class BlockFriendTree : public FriendTree
{
    Q_OBJECT

public:
    explicit BlockFriendTree(QWidget* parent = nullptr);
    void addBlockedUser(const QString& fullId, const QString& nickname, const QString& pictureUrl);
    void removeBlockedUser(const std::string& fullId);
    // Removes every row whose member is not among fullIds.
    void keepOnly(const std::set<std::string>& fullIds);
    std::list<BlockFriendTreeChild*> selectedRows() const;
    void setAllSelected(int checkState);
    int rowCount() const { return int(m_rows.size()); }

signals:
    void signal_selectAll(bool allSelect);
    void signal_select();

public slots:
    void OnSelectItem(BlockFriendTreeChild* row, bool selected);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::list<BlockFriendTreeChild*> m_rows;
};

// "MANAGE BLOCKED FRIENDS": lists the members the user blocked, fresh from the server at every
// show, and lifts the block of the ticked ones. A row goes only once the server confirms.
class BlockFriendDialog : public ShadowWidget
{
    Q_OBJECT

public:
    explicit BlockFriendDialog(QWidget* parent = nullptr);
    ~BlockFriendDialog() override;
    BlockFriendTree* list() const { return m_list; }
    QPushButton* unblockButton() const { return m_unblock; }
    QPushButton* closeButton() const { return m_close; }
    QCheckBox* selectAllBox() const { return m_selectAll; }

public slots:
    void OnExit();
    void OnUnblock();
    void OnSelectAll(int state);
    void OnRestoreIgnoreUser(const std::string& id);
    void OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser);
    void slot_selectAll(bool allSelect);
    void slot_select();

protected:
    void showEvent(QShowEvent* event) override;
    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

private:
    void lookOfSelectAll(bool all);
    // The nickname the friend list or the known members give, empty when neither has one.
    QString knownNickname(const std::string& fullId) const;
    HVMsgLibInterface* bridge() const;

    BlockFriendTree* m_list;
    int m_blockCount = 0;
    QPushButton* m_close;
    QPushButton* m_unblock;
    QPushButton* m_cancel;
    QCheckBox* m_selectAll;
    int m_selectedCount = 0;
};

} // namespace MessengerUI
} // namespace HV
