#include "friendsearchtree.h"

#include "friendlistmodel.h"
#include "friendsearchtreechild.h"
#include "rowdrawing.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/liveinstances.h"
#include "messenger/widgets/mymenu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace HV {
namespace MessengerUI {

namespace {

ChatMemberInfo memberOf(const FriendTreeChild& row)
{
    ChatMemberInfo member;
    member.jid = row.userId();
    member.nickName = row.nickname();
    member.profileImage = row.imageUrl().toStdString();
    return member;
}

void holdPanel(bool fixed)
{
    if (auto* home = dynamic_cast<HomeExpandWidget*>(getMessengerContext()->homeWidget))
        home->SetPanelFixed(fixed);
}

} // namespace

FriendSearchTreeHeader::FriendSearchTreeHeader(QWidget* parent) : FriendTreeHeader(parent)
{
    LiveInstances<FriendSearchTreeHeader>::add(this);
}

FriendSearchTreeHeader::~FriendSearchTreeHeader() { LiveInstances<FriendSearchTreeHeader>::remove(this); }

void FriendSearchTreeHeader::setItemCount(int n)
{
    // The base shows one less, for a placeholder row this list never has.
    FriendTreeHeader::setItemCount(n > 0 ? n + 1 : 1);
}

void FriendSearchTreeHeader::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor("#F4F7FB"));  // the page's ground, whatever the view drew
    }
    FriendTreeHeader::paintEvent(event);
}

FriendSearchTree::FriendSearchTree(QWidget* parent) : FriendTree(parent)
{
    // Rows paint their own hover and selection fills; the view paints none under them.
    setUpPeopleList(*this, "myfirend", "friend", true);
    setRowColors(1, "#C9D7E7", "#DEE6EF");
    setRoundProfile(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void FriendSearchTree::addCategory(const QString& name)
{
    if (hasCategory(name))
        return;
    FriendTree::addCategory(new FriendSearchTreeHeader(this), name, -1, QSize(240, 39), false);
    // The header is no row to pick: it never takes the selection's fill.
    if (QTreeWidgetItem* header = topLevelItem(topLevelItemCount() - 1))
        header->setFlags(Qt::ItemIsEnabled);
}

void FriendSearchTree::addResult(const QString& query, const QString& category, const std::string& id,
                                 const QString& nickName, int lastActivity, const QString& gameCode,
                                 const std::string& profileImageUrl, int presence)
{
    addCategory(category);
    auto* row = new FriendSearchTreeChild(this);
    row->setSearchWord(query);
    addFriendItem(row, category, QString::fromStdString(id), nickName, formatLastActivity(lastActivity), gameCode,
                  QString::fromStdString(profileImageUrl), presence, 240, 48, true);
}

QString FriendSearchTree::formatLastActivity(int s) { return FriendListModel::formatLastActivity(s); }
void FriendSearchTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const std::string id = getUserIdAt(event->pos());
    FriendTreeChild* row = childAt(event->pos());
    if (id.empty() || !row)
        return;
    ChatDialog::ShowChat(ChatManager::Instance()->OpenSingleChat(memberOf(*row)));
    QTreeView::mouseDoubleClickEvent(event);
}

void FriendSearchTree::mouseMoveEvent(QMouseEvent* event) { QTreeView::mouseMoveEvent(event); }

void FriendSearchTree::mouseReleaseEvent(QMouseEvent* event)
{
    FriendTreeChild* row = event->button() == Qt::RightButton ? childAt(event->pos()) : nullptr;
    if (row)
        showMenu(row);
    FriendTree::mouseReleaseEvent(event);
}

void FriendSearchTree::showMenu(FriendTreeChild* row)
{
    MyMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("friendmenu").arg(12));
    const QString style;
    QAction* send = menu.addLabelAction(tr("Send Message"), style);
    QAction* timeline = menu.addLabelAction(tr("View Timeline"), style);
    QAction* block = menu.addLabelAction(tr("Block Friend"), style);
    QAction* remove = menu.addLabelAction(tr("Remove Friend"), style);
    const ChatMemberInfo member = memberOf(*row);
    const std::string id = row->getUserId();
    holdPanel(true);
    QAction* chosen = menu.exec(QCursor::pos());
    holdPanel(false);
    if (chosen == send) {
        if (ChatDialog::ShowChat(ChatManager::Instance()->OpenSingleChat(member)))
            emit signal_hide();
    } else if (chosen == timeline) {
        HVMsgLibInterface* bridge = getMessengerContext()->bridge;
        std::string number, server;
        if (bridge)
            bridge->GetIDParse(id, number, server);
        bool ok = false;
        const qint64 memberNo = QString::fromStdString(number).toLongLong(&ok, 10);
        if (ok)
            emit signal_openTimeline(memberNo);
    } else if (chosen == block) {
        blockFriend(id);
    } else if (chosen == remove) {
        removeFriend(id);
    }
}

void FriendSearchTree::removeFriend(const std::string& id)
{
    if (CommonMsgBox::showMsgBox(this, tr("Remove?"), CommonMsgBox::OkCancel, tr("Friend remove confirm")) != 1)
        return;
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    if (id.empty() || !bridge)
        return;
    bridge->RequestRemoveFriend(id);
    removeChildFromAll(id);
}

} // namespace MessengerUI
} // namespace HV
