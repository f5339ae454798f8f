#include "myfriendtreeheader.h"

#include "friendlistmodel.h"

#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/liveinstances.h"
#include "messenger/widgets/mymenu.h"
#include "messenger/widgets/qrenameedit.h"

#include <QCursor>
#include <QMouseEvent>

namespace HV {
namespace MessengerUI {

MyFriendTreeHeader::MyFriendTreeHeader() : FriendTreeHeader(nullptr), m_renameEdit(new QRenameEdit(this))
{
    m_renameEdit->hide();
    m_renameEdit->setStyleSheet(CSS::Instance()->getLineEditStyle("rename"));
    LiveInstances<MyFriendTreeHeader>::add(this);
}

MyFriendTreeHeader::~MyFriendTreeHeader() { LiveInstances<MyFriendTreeHeader>::remove(this); }

void MyFriendTreeHeader::setItemCount(int n)
{
    FriendTreeHeader::setItemCount(n > 0 ? n + 1 : 1);  // the base counts one row less than it is given
    update();
}

QStringList MyFriendTreeHeader::menuItems() const
{
    const QString name = getCategoryName();
    if (name == FriendListModel::favoriteName())
        return {};
    if (name == FriendListModel::friendsName())
        return {tr("Move up category"), tr("Move down category"), tr("New category")};
    return {tr("Move up category"), tr("Move down category"), tr("Rename category"), tr("Remove category"),
            tr("New category")};
}

void MyFriendTreeHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const QStringList items = menuItems();
    if (event->button() != Qt::RightButton || items.isEmpty())
        return;
    MyMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("mygroup").arg("12"));
    for (const QString& item : items)
        menu.addAction(item);
    HomeExpandWidget::holdPanel(true);
    const QAction* chosen = menu.exec(QCursor::pos());
    HomeExpandWidget::holdPanel(false);
    if (chosen)
        choose(chosen->text());
}

void MyFriendTreeHeader::choose(const QString& item)
{
    const QString name = getCategoryName();
    if (item == tr("Move up category"))
        emit signal_UpCategory(name, position());
    else if (item == tr("Move down category"))
        emit signal_DownCategory(name, position());
    else if (item == tr("Rename category"))
        beginRename();
    else if (item == tr("Remove category"))
        emit signal_RemoveCategory(name, position());
    else if (item == tr("New category"))
        emit signal_NewCategory();
}

void MyFriendTreeHeader::beginRename()
{
    const QString name = getCategoryName();
    if (name == FriendListModel::favoriteName() || name == FriendListModel::friendsName())
        return;
    m_renameEdit->setFocus(Qt::OtherFocusReason);
    m_renameEdit->setText(name);
    m_renameEdit->setPreviousName(name);
    m_renameEdit->show();
    m_renameEdit->move(20, height() / 2 - m_renameEdit->height() / 2);
    m_renameEdit->selectAll();
    m_renameEdit->setMouseTracking(true);
    disconnect(m_renameEdit, &QRenameEdit::signal_focusOutEvent, this, &MyFriendTreeHeader::slot_RenameEdit_focusOut);
    connect(m_renameEdit, &QRenameEdit::signal_focusOutEvent, this, &MyFriendTreeHeader::slot_RenameEdit_focusOut);
}

void MyFriendTreeHeader::slot_RenameEdit_focusOut(QString& newCategory)
{
    const QString old = getCategoryName();
    QString name = newCategory;
    emit signal_RenameCategory(old, name, position());
    setCategoryName(name);
    update();
}

} // namespace MessengerUI
} // namespace HV
