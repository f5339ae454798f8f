#include "invitechat.h"

#include "friendchooser.h"
#include "homeexpandwidget.h"
#include "invitechattree.h"
#include "inviteuserbutton.h"
#include "qscrollareainviteuser.h"

#include "messenger/core/helpers.h"
#include "messenger/core/messengercontext.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagebutton.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qsearchlineedit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace HV {
namespace MessengerUI {

namespace {

constexpr int kContentWidth = 310;

QFont sized(QFont font, int pixels, int weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

int captionWidth(const QPushButton* button, const QRect& within)
{
    const int t = button->fontMetrics().boundingRect(within, Qt::TextWordWrap, button->text()).width();
    return std::max(80, t + 32);
}

} // namespace

InviteChat::InviteChat(QWidget* parent, const QString& title, std::list<std::string> excludedIds)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0), m_title(title),
      m_close(new QPushButton(contentWidget())),
      m_search(new QSearchLineEdit(contentWidget(),
                                   CSS::make4StepImageStyle("btn_search_del_nor.png", "btn_search_del_nor.png",
                                                            "btn_search_del_hover.png", "btn_search_del_nor.png"),
                                   14, 12)),
      m_selectAll(new QCheckBox(tr("Select All"), contentWidget())), m_friendList(new InviteChatTree(contentWidget())),
      m_searchList(new InviteChatSearchTree(contentWidget())), m_noFriend(getIconImagePath() + "no_friend.png"),
      m_noResult(getIconImagePath() + "no_search.png"),
      m_confirm(new QPushButton(title == tr("CREATING CHAT") ? tr("MAKE") : tr("OK"), contentWidget())),
      m_cancel(new QPushButton(tr("CANCEL"), contentWidget())), m_chips(new QScrollAreaInviteUser(contentWidget())),
      m_removeAll(new ImageButton(contentWidget())), m_excluded(excludedIds.begin(), excludedIds.end())
{
    PopUpManager::Instance()->addPopUp(this);
    setWindowFlags(windowFlags() | Qt::Tool);
    setMouseTracking(true);
    setFixedSize(322, 482);
    setMoveRect(QRect(0, 0, width(), 39));
    if (const QWidget* home = messengerHomeWindow())
        setFont(home->font());

    m_close->setStyleSheet(CSS::closeButtonStyle());
    connect(m_close, &QPushButton::clicked, this, [this] { done(0); });
    m_search->setHintText(tr("Search"));
    m_search->setStyleSheet(CSS::Instance()->getLineEditStyle("invitechat_search"));
    m_search->setIconPixmap(QPixmap(getIconImagePath() + "ic_search.png"));
    connect(m_search, &QLineEdit::returnPressed, this, &InviteChat::slot_SearchReturnPressed);
    connect(m_search, &QSearchLineEdit::OnClickClear, this, &InviteChat::slot_SearchClickClear);
    m_selectAll->setFont(sized(m_selectAll->font(), 11, 50));
    lookOfSelectAll(false);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &InviteChat::slot_clickSelectAll);
    for (InviteChatTree* tree : {m_friendList, static_cast<InviteChatTree*>(m_searchList)})
        connect(tree, &InviteChatTree::signal_selectItem, this,
                [this, tree](const std::wstring& nick, const std::string& id, bool selected) {
                    onRowChosen(tree, nick, id, selected);
                });
    for (QPushButton* button : {m_confirm, m_cancel}) {
        button->setStyleSheet(CSS::Instance()->getPushButtonStyle(button == m_confirm ? "common_ok" : "common_cancel"));
        button->setFont(sized(button->font(), 13, 75));
        button->setFixedSize(captionWidth(button, rect()), 32);
    }
    connect(m_confirm, &QPushButton::clicked, this, &InviteChat::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(0); });
    m_removeAll->setStyleSheet(CSS::Instance()->getPushButtonStyle("invite_remove_all"));
    m_removeAll->setPixmaps(QPixmap(getBtnImagePath() + "btn_deleteall_nor.png"),
                            QPixmap(getBtnImagePath() + "btn_deleteall_hover.png"));
    m_removeAll->setText(tr("Remove All"));
    m_removeAll->setFont(sized(m_removeAll->font(), 12, 50));
    const QRect caption = m_removeAll->fontMetrics().boundingRect(m_removeAll->text());
    m_removeAll->setFixedSize(caption.width() + 15, caption.height() + 1);
    m_removeAll->hide();
    connect(m_removeAll, &QPushButton::clicked, this, [this] {
        slot_clickSelectAll(Qt::Unchecked);
        refreshSelectAll();
    });
    for (QWidget* w : {static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_selectAll),
                       static_cast<QWidget*>(m_confirm), static_cast<QWidget*>(m_cancel)})
        w->setCursor(Qt::PointingHandCursor);
    loadFriends();
}

InviteChat::~InviteChat() { PopUpManager::Instance()->removePopUp(this); }

std::list<std::string> InviteChat::GetSelectedUserList() const { return m_chips->memberIds(); }

void InviteChat::loadFriends()
{
    HVMsgLibInterface* bridge = getMessengerContext()->bridge;
    m_friendList->clearRows();
    if (bridge) {
        const FriendChooser chooser(bridge, m_excluded);
        if (!chooser.hasFriends()) {
            m_onlineCount = -1;
        } else {
            for (const FriendChooser::Candidate& c : chooser.candidates())
                m_friendList->addFriend(c.info);
            m_onlineCount = m_friendList->rowCount();
        }
    }
    const bool any = m_onlineCount > 0;
    m_selectAll->setVisible(any);
    m_friendList->setVisible(any);
    m_searchList->hide();
    m_chips->setVisible(any);
}

InviteChatTree* InviteChat::currentTree() const
{
    return m_searchMode ? static_cast<InviteChatTree*>(m_searchList) : m_friendList;
}

void InviteChat::lookOfSelectAll(bool all)
{
    const QString b = getBtnImagePath();
    m_selectAll->setStyleSheet(CSS::Instance()->getCheckBoxStyle("invite_selectall")
                                   .arg(all ? "#F0562D" : "#999999", b + "ic_selectall_nor.png",
                                        b + "ic_selectall_hover.png", b + "ic_Deselect_nor.png",
                                        b + "ic_Deselect_hover.png", all ? "#F3876A" : "#666666"));
    m_selectAll->setText(all ? tr("Deselect") : tr("Select All"));
}

void InviteChat::slot_clickSelectAll(int state)
{
    if (state == Qt::Checked || state == Qt::Unchecked) {
        const bool all = state == Qt::Checked;
        lookOfSelectAll(all);
        currentTree()->setAllSelected(all);
    }
    layOut();
    update();
}

void InviteChat::slot_SearchReturnPressed()
{
    slot_clickSelectAll(Qt::Unchecked);
    const QString text = m_search->text();
    if (text.isEmpty()) {
        slot_SearchClickClear();
        return;
    }
    if (text.size() == 1) {
        repaint();
        m_search->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_searchList->clearRows();
    m_searchMode = true;
    m_friendList->hide();
    m_searchList->show();
    m_searchCount = 0;
    if (HVMsgLibInterface* bridge = getMessengerContext()->bridge) {
        for (const FriendChooser::Candidate& c : FriendChooser(bridge, m_excluded).candidates(text)) {
            m_searchList->addFriend(c.info, text);
            ++m_searchCount;
        }
    }
    m_searchList->setVisible(m_searchCount > 0);
    refreshSelectAll();
    repaint();
}

void InviteChat::slot_SearchClickClear()
{
    slot_clickSelectAll(Qt::Unchecked);
    m_searchMode = false;
    const bool any = m_onlineCount > 0;
    m_selectAll->setVisible(any);
    m_friendList->setVisible(any);
    m_chips->setVisible(any);
    m_searchList->hide();
    refreshSelectAll();
    repaint();
}

void InviteChat::onRowChosen(InviteChatTree* tree, const std::wstring& nickName, const std::string& id, bool selected)
{
    if (selected) {
        if (InviteUserButton* chip = m_chips->addUser(nickName, id))
            connect(chip, &InviteUserButton::signal_clicked, this,
                    [this, tree](const std::string& memberId) { onChipClicked(tree, memberId); });
    } else {
        m_chips->removeUser(id);
    }
    refreshSelectAll();
}

void InviteChat::onChipClicked(InviteChatTree* tree, const std::string& chipId)
{
    // The id lives in the chip that goes now.
    const std::string id = chipId;
    m_chips->removeUser(id);
    tree->setSelectedById(id, false);
    refreshSelectAll();
}

void InviteChat::refreshSelectAll()
{
    const bool all = currentTree()->isAllSelected();
    lookOfSelectAll(all);
    {
        const QSignalBlocker quiet(m_selectAll);
        m_selectAll->setChecked(all);
    }
    m_removeAll->setVisible(!GetSelectedUserList().empty());
    layOut();
    update();
}

void InviteChat::confirm()
{
    if (m_chips->count() > 0) {
        done(1);
        return;
    }
    const Qt::WindowFlags onTop = (windowFlags() & Qt::WindowStaysOnTopHint)
                                      ? (windowFlags() & ~Qt::WindowStaysOnBottomHint) | Qt::WindowStaysOnTopHint
                                      : Qt::WindowFlags();
    CommonMsgBox::showMsgBox(this, tr("Select user!."), CommonMsgBox::OkOnly, tr("no select"), onTop);
}

void InviteChat::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void InviteChat::resizeContent(const QRect&) { layOut(); }

void InviteChat::layOut()
{
    m_close->setGeometry(273, 9, 23, 22);
    m_search->setGeometry(21, 47, 269, 30);
    const int boxWidth = m_selectAll->fontMetrics().boundingRect(m_selectAll->text()).width() + 19;
    m_selectAll->setGeometry(293 - boxWidth, 94, boxWidth, 13);
    m_friendList->setGeometry(1, 120, 308, 192);
    m_searchList->setGeometry(1, 120, 308, 192);
    m_confirm->move(149 - m_confirm->width(), 420);
    m_cancel->move(160, 420);
    m_chips->setGeometry(1, 316, 308, 60);
    m_removeAll->move(kContentWidth / 2 - m_removeAll->width() / 2, 392 - m_removeAll->height() / 2);
}

void InviteChat::paintEmpty(QPainter* painter, const QPixmap& picture, const QString& large, const QString& small)
{
    const QRect area(21, 0, kContentWidth - 42, 400);
    painter->drawPixmap(155 - picture.width() / 2, 156, picture);
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    painter->setFont(small.isEmpty() ? sized(font(), 12, 50) : sized(font(), 15, 50));
    painter->setPen(QColor(small.isEmpty() ? "#999999" : "#444444"));
    const QRect first = painter->fontMetrics().boundingRect(area, flags, large);
    painter->drawText(QRect(161 - 6 - first.width() / 2, 214, first.width(), first.height()), flags, large);
    if (small.isEmpty())
        return;
    painter->setFont(sized(font(), 12, 50));
    painter->setPen(QColor("#999999"));
    const QRect second = painter->fontMetrics().boundingRect(area, flags, small);
    painter->drawText(QRect(161 - 6 - second.width() / 2, 227 + first.height() - 1, second.width(), second.height()),
                      flags, small);
}

void InviteChat::paintLists(QPainter* painter, const QString& label, int count)
{
    const bool chips = m_chips->count() > 0;
    painter->setPen(QColor("#F1F1F1"));
    painter->drawLine(1, 315, 308, 315);
    if (chips) {
        painter->fillRect(QRect(1, 378, 308, 29), QColor("#F9FAFB"));
        painter->drawLine(1, 377, 308, 377);
    } else {
        painter->setFont(sized(font(), 12, 50));
        painter->setPen(QColor("#999999"));
        const QString hint = tr("Select a Friend you want to add to the chat.");
        const QRect size = painter->fontMetrics().boundingRect(QRect(21, 0, kContentWidth - 42, 100),
                                                               Qt::AlignCenter | Qt::TextWrapAnywhere, hint);
        painter->drawText(QRect(155 - size.width() / 2, 361 - size.height() / 2, size.width(), size.height()),
                          Qt::AlignCenter | Qt::TextWrapAnywhere, hint);
    }
    painter->setPen(QColor("#F1F1F1"));
    painter->drawLine(1, 407, 308, 407);
    painter->fillRect(QRect(1, 85, 308, 31), QColor("#F9FAFB"));
    painter->drawLine(1, 85, 308, 85);
    painter->drawLine(1, 116, 308, 116);
    painter->setFont(sized(font(), 12, 75));
    painter->setPen(QColor("#666666"));
    const QRect labelSize = painter->fontMetrics().boundingRect(label);
    painter->drawText(QRect(21, 102 - labelSize.height() / 2, labelSize.width() + 2, labelSize.height()),
                      Qt::TextSingleLine, label);
    painter->setFont(sized(font(), 12, 50));
    painter->setPen(QColor("#F0562D"));
    const QString number = QString::number(count);
    const QRect numberSize = painter->fontMetrics().boundingRect(number);
    painter->drawText(QRect(26 + labelSize.width(), 102 - numberSize.height() / 2, numberSize.width() + 2,
                            numberSize.height()),
                      Qt::TextSingleLine, number);
}

void InviteChat::paintContent(QPainter* painter, const QRect& r)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(QColor("#767676"));
    painter->setBrush(QColor("#FFFFFF"));
    painter->drawRoundedRect(r.adjusted(0, 0, -1, -1), 2, 2);
    painter->setFont(sized(font(), 14, 75));
    painter->setPen(QColor("#333333"));
    const QRect titleSize = painter->fontMetrics().boundingRect(QRect(0, 0, 240, 40), Qt::TextWrapAnywhere, m_title);
    painter->drawText(QRect(21, 13, titleSize.width(), titleSize.height()), Qt::TextWrapAnywhere, m_title);
    painter->setPen(QColor("#E1E1E1"));
    painter->drawLine(1, 38, 308, 38);
    if (!m_searchMode) {
        if (m_onlineCount == -1)
            return paintEmpty(painter, m_noFriend, tr("No friends yet."), tr("Please check the recommended friends."));
        if (m_onlineCount == 0)
            return paintEmpty(painter, m_noFriend, tr("There are currently no login friends."), QString());
        return paintLists(painter, tr("ONLINE FRIENDS"), m_onlineCount);
    }
    paintLists(painter, tr("SEARCH RESULTS"), m_searchCount);
    if (m_searchCount == 0)
        paintEmpty(painter, m_noResult, tr("No friends in search of a nickname."), tr("Please re-enter Nickname."));
}

} // namespace MessengerUI
} // namespace HV
