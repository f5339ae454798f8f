#include "invitechattree.h"

#include "rowdrawing.h"

#include "messenger/widgets/css.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidgetItem>

namespace HV {
namespace MessengerUI {

namespace {
const QString kCategory = QStringLiteral("friend");
} // namespace

InviteChatTreeChild::InviteChatTreeChild(QWidget* parent) : FriendTreeChild(parent), m_check(new QPushButton(this))
{
    setSingleLine(true);
    m_check->setCheckable(true);
    m_check->setFixedSize(21, 21);
    m_check->setCursor(Qt::PointingHandCursor);
    setCheckStyle(false);
    connect(m_check, &QPushButton::toggled, this, &InviteChatTreeChild::OnSelected);
}

void InviteChatTreeChild::setCheckStyle(bool selected)
{
    m_check->setStyleSheet(selected ? CSS::make4StepImageStyle("btn_checkbox_forcus.png", "btn_checkbox_forcus.png",
                                                               "btn_checkbox_forcus.png", "btn_checkbox_nor.png")
                                    : CSS::make4StepImageStyle("btn_checkbox_nor.png", "btn_checkbox_nor.png",
                                                               "btn_checkbox_hover.png", "btn_checkbox_forcus.png"));
    const QSignalBlocker quiet(m_check);
    m_check->setChecked(selected);
}

void InviteChatTreeChild::select(bool selected)
{
    m_selected = selected;
    setCheckStyle(selected);
    if (selected)
        setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
    emit signal_SelectedItem(this, selected);
}

void InviteChatTreeChild::OnSelected(bool isSelected) { select(isSelected); }

void InviteChatTreeChild::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_selected = !m_selected;
    setCheckStyle(m_selected);
    emit signal_SelectedItem(this, m_selected);
}

void InviteChatTreeChild::mouseReleaseEvent(QMouseEvent*) {}

void InviteChatTreeChild::resizeEvent(QResizeEvent* event)
{
    m_check->move(width() - 40, height() / 2 - m_check->height() / 2);
    FriendTreeChild::resizeEvent(event);
}

void InviteChatSearchTreeChild::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    fillRowGround(painter, *this, false);
    drawHighlightedNickname(painter, nickname(), m_searchWord, QPoint(kTextX, 18), width() - kRightReserve - 20);
    painter.end();
    QWidget::paintEvent(event);
}

InviteChatTree::InviteChatTree(QWidget* parent) : FriendTree(parent)
{
    setUpPeopleList(*this, "invite_chat", "friend", true);
    setRowColors(1, "#DEE6EF", "#C9D7E7");
    setRoundProfile(false);
    // The tick boxes carry the choice; no row takes the tree's selection fill.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    addCategory(nullptr, kCategory, -1, QSize(0, 1), false);
}

void InviteChatTree::addRow(InviteChatTreeChild* row, const HV::Messenger::FriendInfo& info)
{
    const QString nick = info.nickName.empty() ? tr("No NickName") : QString::fromStdWString(info.nickName);
    addFriendItem(row, kCategory, QString::fromStdString(info.id), nick, QString(),
                  QString::fromStdString(info.gameCode), QString::fromStdString(info.profileImageUrl), info.presence,
                  308, 48, true);
    connect(row, &InviteChatTreeChild::signal_SelectedItem, this, &InviteChatTree::OnSelectItem);
}

void InviteChatTree::addFriend(const HV::Messenger::FriendInfo& info) { addRow(new InviteChatTreeChild(this), info); }

void InviteChatTree::clearRows() { clearCategory(kCategory); }

std::list<InviteChatTreeChild*> InviteChatTree::rows() const
{
    std::list<InviteChatTreeChild*> found;
    const QTreeWidgetItem* top = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
    for (int i = 0; top && i < top->childCount(); ++i)
        if (auto* row = qobject_cast<InviteChatTreeChild*>(rowWidgetOf(top->child(i))))
            found.push_back(row);
    return found;
}

int InviteChatTree::rowCount() const { return int(rows().size()); }

InviteChatTreeChild* InviteChatTree::row(const std::string& id) const
{
    for (InviteChatTreeChild* r : rows())
        if (r->getUserId() == id)
            return r;
    return nullptr;
}

void InviteChatTree::setAllSelected(bool selected)
{
    for (InviteChatTreeChild* r : rows())
        r->select(selected);
}

void InviteChatTree::setSelectedById(const std::string& id, bool selected)
{
    for (InviteChatTreeChild* r : rows())
        if (r->getUserId() == id)
            r->select(selected);
}

bool InviteChatTree::isAllSelected() const
{
    const std::list<InviteChatTreeChild*> all = rows();
    return !all.empty() && std::all_of(all.begin(), all.end(), [](InviteChatTreeChild* r) { return r->isSelected(); });
}

void InviteChatTree::OnSelectItem(InviteChatTreeChild* selectFriend, bool selected)
{
    if (topLevelItemCount() > 0)
        emit signal_selectItem(selectFriend->getNickNameW(), selectFriend->getUserId(), selected);
}

void InviteChatSearchTree::addFriend(const HV::Messenger::FriendInfo& info, const QString& searchWord)
{
    auto* row = new InviteChatSearchTreeChild(this);
    row->setSearchWord(searchWord);
    addRow(row, info);
}

} // namespace MessengerUI
} // namespace HV
