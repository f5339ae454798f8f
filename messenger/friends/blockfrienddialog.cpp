#include "blockfrienddialog.h"

#include "blockfriendtreechild.h"
#include "rowdrawing.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/popupmanager.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
} // namespace

BlockFriendTree::BlockFriendTree(QWidget* parent) : FriendTree(parent)
{
    setUpPeopleList(*this, "block_friend", "friend", true);
    // The rows are plain: the dialog body's frame is its own, not one around every row.
    setStyleSheet(styleSheet() + QStringLiteral(" QTreeWidget QWidget { border: none; }"));
    setRowColors(1, "#DEE6EF", "#C9D7E7");
    setRoundProfile(false);
    addCategory(nullptr, kCategory, -1, QSize(0, 0), false);
}

void BlockFriendTree::addBlockedUser(const QString& fullId, const QString& nickname, const QString& pictureUrl)
{
    const bool known = hasChild(kCategory, fullId);
    auto* row = known ? nullptr : new BlockFriendTreeChild(this);
    addFriendItem(row, kCategory, fullId, nickname, QString(), QString(), pictureUrl, 5,
                  viewport()->width(), 48, true);
    if (row) {
        connect(row, &BlockFriendTreeChild::signal_SelectedItem, this, &BlockFriendTree::OnSelectItem);
        m_rows.push_back(row);
    }
}

void BlockFriendTree::removeBlockedUser(const std::string& fullId)
{
    m_rows.remove_if([&fullId](BlockFriendTreeChild* row) { return row->getUserId() == fullId; });
    removeChild(kCategory, QString::fromStdString(fullId));
    emit signal_select();
}

void BlockFriendTree::keepOnly(const std::set<std::string>& fullIds)
{
    std::list<std::string> gone;
    for (const BlockFriendTreeChild* row : m_rows) {
        if (fullIds.count(row->getUserId()) == 0)
            gone.push_back(row->getUserId());
    }
    for (const std::string& id : gone)
        removeBlockedUser(id);
}

std::list<BlockFriendTreeChild*> BlockFriendTree::selectedRows() const
{
    std::list<BlockFriendTreeChild*> rows;
    for (BlockFriendTreeChild* row : m_rows)
        if (row->isChecked())
            rows.push_back(row);
    return rows;
}

void BlockFriendTree::setAllSelected(int checkState)
{
    for (BlockFriendTreeChild* row : m_rows) {
        const QSignalBlocker quiet(row);
        row->OnSelected(checkState == Qt::Checked);
    }
    emit signal_select();
}

void BlockFriendTree::OnSelectItem(BlockFriendTreeChild*, bool)
{
    const size_t ticked = selectedRows().size();
    emit signal_selectAll(!m_rows.empty() && ticked == m_rows.size());
    emit signal_select();
}

void BlockFriendTree::mousePressEvent(QMouseEvent*) {}

BlockFriendDialog::BlockFriendDialog(QWidget* parent)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0), m_list(new BlockFriendTree(contentWidget())),
      m_close(new QPushButton(contentWidget())), m_unblock(new QPushButton(tr("UNBLOCKING"), contentWidget())),
      m_cancel(new QPushButton(tr("CANCEL"), contentWidget())), m_selectAll(new QCheckBox(tr("Select All"), contentWidget()))
{
    setWindowFlags(windowFlags() | Qt::Tool);
    setMouseTracking(true);
    setFixedSize(322, 392);
    QFont small = m_selectAll->font();
    small.setPixelSize(11);
    m_selectAll->setFont(small);
    m_selectAll->hide();
    m_unblock->hide();
    m_cancel->hide();
    for (QWidget* w : {static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_selectAll),
                       static_cast<QWidget*>(m_unblock), static_cast<QWidget*>(m_cancel)})
        w->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &BlockFriendDialog::OnExit);
    connect(m_close, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_unblock, &QPushButton::clicked, this, &BlockFriendDialog::OnUnblock);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &BlockFriendDialog::OnSelectAll);
    if (HVMsgLibInterface* b = bridge()) {
        connect(b, &HVMsgLibInterface::signal_OnBlockingUserListDetail, this, &BlockFriendDialog::OnBlockingUserListDetail);
        connect(b, &HVMsgLibInterface::signal_OnRemoveBlockingUser, this, &BlockFriendDialog::OnRestoreIgnoreUser);
    }
    connect(m_list, &BlockFriendTree::signal_selectAll, this, &BlockFriendDialog::slot_selectAll);
    connect(m_list, &BlockFriendTree::signal_select, this, &BlockFriendDialog::slot_select);

    m_close->setStyleSheet(CSS::closeButtonStyle());
    m_unblock->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_ok"));
    m_cancel->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_cancel"));
    for (QPushButton* button : {m_unblock, m_cancel}) {
        QFont font = button->font();
        font.setPixelSize(13);
        font.setWeight(75);
        button->setFont(font);
        const int t = QFontMetrics(font).boundingRect(rect(), Qt::TextWordWrap, button->text()).width();
        button->setFixedSize(t + 32 > 80 ? t + 35 : 80, 32);
    }
    lookOfSelectAll(false);
    PopUpManager::Instance()->addPopUp(this);
}

BlockFriendDialog::~BlockFriendDialog() { PopUpManager::Instance()->removePopUp(this); }

HVMsgLibInterface* BlockFriendDialog::bridge() const { return getMessengerContext()->bridge; }

QString BlockFriendDialog::knownNickname(const std::string& fullId) const
{
    HVMsgLibInterface* b = bridge();
    if (!b)
        return {};
    for (const HV::Messenger::FriendMap& map : {b->GetFriends(), b->GetNotFriends()})
        if (const auto found = map.find(fullId); found != map.end() && !found->second.nickName.empty())
            return QString::fromStdWString(found->second.nickName);
    return {};
}

void BlockFriendDialog::lookOfSelectAll(bool all)
{
    const QString b = getBtnImagePath();
    const QString style = CSS::Instance()->getCheckBoxStyle("hover");
    m_selectAll->setStyleSheet(style.arg(all ? "#F3876A" : "#666666", all ? "#F0562D" : "#999999",
                                         b + "ic_selectall_nor.png", b + "ic_selectall_hover.png",
                                         b + "ic_Deselect_nor.png", b + "ic_Deselect_hover.png"));
    m_selectAll->setText(all ? tr("Deselect") : tr("Select All"));
}

void BlockFriendDialog::showEvent(QShowEvent* event)
{
    if (HVMsgLibInterface* b = bridge())
        b->RequestBlockingListDetail();
    QDialog::showEvent(event);
}

void BlockFriendDialog::OnBlockingUserListDetail(std::list<HV::Messenger::BlockingUserInfo>& blockingUser)
{
    // The list is the server's whole answer: a member it no longer names goes, so that an answer
    // asked before an unblocking and received after it cannot leave that member's row behind
    // once the next answer comes.
    std::set<std::string> listed;
    for (const HV::Messenger::BlockingUserInfo& user : blockingUser)
        listed.insert(user.server.empty() ? user.id : user.id + "@" + user.server);
    m_list->keepOnly(listed);
    m_blockCount = int(listed.size());
    for (const HV::Messenger::BlockingUserInfo& user : blockingUser) {
        const std::string fullId = user.server.empty() ? user.id : user.id + "@" + user.server;
        QString name = QString::fromStdWString(user.nickName);
        if (name.isEmpty())
            name = knownNickname(fullId);
        // The server hides a blocked member's card: without a name kept anywhere the member
        // number stands in.
        if (name.isEmpty())
            name = QString::fromStdString(user.id);
        m_list->addBlockedUser(QString::fromStdString(fullId), name, QString::fromStdString(user.profileImageUrl));
    }
    m_selectAll->setEnabled(m_blockCount != 0);
    m_selectAll->setVisible(m_blockCount != 0);
    m_cancel->show();
    resizeContent(contentsRectOf());
    repaint();
}

void BlockFriendDialog::OnUnblock()
{
    HVMsgLibInterface* b = bridge();
    if (!b)
        return;
    const std::list<BlockFriendTreeChild*> rows = m_list->selectedRows();
    for (BlockFriendTreeChild* row : rows) {
        sendUsageAction(UsageAction::FriendBlockOk);
        b->RequestRestoreBlockingUser(row->getUserId());
        std::string who = row->getUserId();
        b->RequestUserInfo(who);  // the member's name comes back for the friend list
    }
    // The rows stay, unticked, until the server confirms each unblocking.
    m_list->setAllSelected(Qt::Unchecked);
    m_selectAll->setCheckState(Qt::Unchecked);
    repaint();
}

void BlockFriendDialog::OnRestoreIgnoreUser(const std::string& id)
{
    sendUsageAction(UsageAction::FriendBlockUnblock);
    m_list->removeBlockedUser(id);
    m_blockCount = m_list->rowCount();
    if (m_blockCount == 0) {
        m_selectAll->setEnabled(false);
        m_selectAll->hide();
        m_unblock->hide();
        resizeContent(contentsRectOf());
    }
    if (HVMsgLibInterface* b = bridge())
        b->RequestBlockingListDetail();
    update();
}

void BlockFriendDialog::OnExit()
{
    sendUsageAction(UsageAction::FriendBlockCancel);
    done(1);
}

void BlockFriendDialog::OnSelectAll(int state)
{
    lookOfSelectAll(state == Qt::Checked);
    m_list->setAllSelected(state);
}

void BlockFriendDialog::slot_selectAll(bool allSelect)
{
    const QSignalBlocker quiet(m_selectAll);
    m_selectAll->setCheckState(allSelect ? Qt::Checked : Qt::Unchecked);
    lookOfSelectAll(allSelect);
}

void BlockFriendDialog::slot_select()
{
    m_selectedCount = int(m_list->selectedRows().size());
    m_unblock->setVisible(m_selectedCount > 0);
    resizeContent(contentsRectOf());
}

void BlockFriendDialog::paintContent(QPainter* painter, const QRect& r)
{
    painter->fillRect(r, QColor("#FFFFFF"));
    QFont font = painter->font();
    font.setPixelSize(14);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(QColor("#333333"));
    painter->drawText(QRect(r.left() + 20, r.top(), r.width() - 60, 38), Qt::AlignVCenter | Qt::AlignLeft,
                      tr("MANAGE BLOCKED FRIENDS"));
    // The band with the number of blocked members.
    painter->fillRect(QRect(QPoint(1, 39), QPoint(r.width() - 3, 68)), QColor("#F9FAFB"));
    painter->setPen(QColor("#E1E1E1"));
    painter->drawLine(1, 38, r.width() - 3, 38);
    painter->setPen(QColor("#F1F1F1"));
    painter->drawLine(1, 69, r.width() - 3, 69);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(102, 102, 102));
    const QRect band(QPoint(21, 39), QPoint(r.width() - 21, 68));
    const QString title = tr("BLOCK FRIENDS");
    painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->setPen(QColor(255, 129, 53));
    painter->drawText(band.adjusted(painter->fontMetrics().horizontalAdvance(title) + 5, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_blockCount));
    m_list->setVisible(m_blockCount != 0);
    if (m_blockCount == 0) {
        const QPixmap none(getIconImagePath() + QStringLiteral("no_friend.png"));
        if (!none.isNull())
            painter->drawPixmap((r.width() - none.width()) / 2, 130, none);
        font.setPixelSize(14);
        font.setWeight(50);
        painter->setFont(font);
        painter->setPen(QColor("#444444"));
        painter->drawText(QRect(21, 188, r.width() - 42, 60), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
                          tr("There is no blocked friend."));
    }
}

void BlockFriendDialog::resizeContent(const QRect& area)
{
    const QRect r(QPoint(0, 0), area.size());  // the buttons and the list live on the body
    m_close->setGeometry(r.right() - 30, r.top() + 14, 20, 20);
    // The select-all box at the band's right end, beside the count.
    const int boxWidth = QFontMetrics(m_selectAll->font()).horizontalAdvance(m_selectAll->text()) + 30;
    m_selectAll->setGeometry(r.width() - 21 - boxWidth, 44, boxWidth, 20);
    m_list->setGeometry(r.left() + 1, 72, r.width() - 3, r.height() - 72 - 60);
    const int y = r.bottom() - 46;
    const int total = (m_unblock->isVisible() ? m_unblock->width() + 8 : 0) + m_cancel->width();
    int x = r.left() + (r.width() - total) / 2;
    if (m_unblock->isVisible()) {
        m_unblock->move(x, y);
        x += m_unblock->width() + 8;
    }
    m_cancel->move(x, y);
}

} // namespace MessengerUI
} // namespace HV
