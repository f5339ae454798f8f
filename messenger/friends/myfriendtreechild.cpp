#include "myfriendtreechild.h"

#include "friendlistmodel.h"
#include "messenger/core/friendlinks.h"
#include "myfriendtree.h"

#include "messenger/core/messengercontext.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/friendtreeheader.h"
#include "messenger/widgets/imagebuttonlastgame.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/mymenu.h"
#include "messenger/widgets/qprofile.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QWidgetAction>

namespace HV {
namespace MessengerUI {

MyFriendTreeChild::MyFriendTreeChild(QWidget* parent, MyFriendTree* tree)
    : FriendTreeChild(parent), m_lastGameButton(new ImageButtonLastGame(this)), m_tree(tree)
{
    setAcceptDrops(true);
    m_lastGameButton->setAttribute(Qt::WA_MouseTracking);
    m_lastGameButton->setVisible(!m_gameTitle.empty());
    connect(profile(), &QProfile::signal_mouseReleaseEvent, this, &MyFriendTreeChild::openTimeline);
    connect(m_lastGameButton, &QPushButton::clicked, this, &MyFriendTreeChild::onLastGameClicked);
    if (m_tree)
        connect(m_tree, &MyFriendTree::signal_updateGameInfo, this, &MyFriendTreeChild::refreshGameIcon);
}

QString MyFriendTreeChild::presenceText(int presence)
{
    switch (presence) {
    case HV::Messenger::PRESENCE_AWAY: return tr("Away");
    case HV::Messenger::PRESENCE_BUSY: return tr("Busy");
    case HV::Messenger::PRESENCE_PLAYING: return tr("Playing");
    case HV::Messenger::PRESENCE_OFFLINE: return tr("Offline");
    default: return tr("Online");
    }
}

QString MyFriendTreeChild::presenceColor(int presence)
{
    switch (presence) {
    case HV::Messenger::PRESENCE_AWAY: return QStringLiteral("#FFA200");
    case HV::Messenger::PRESENCE_BUSY: return QStringLiteral("#D93B3B");
    case HV::Messenger::PRESENCE_OFFLINE: return QStringLiteral("#999999");
    default: return QStringLiteral("#07B66A");
    }
}

QString MyFriendTreeChild::presenceIcon(int presence)
{
    switch (presence) {
    case HV::Messenger::PRESENCE_AWAY: return QStringLiteral("ic_offline.png");
    case HV::Messenger::PRESENCE_BUSY: return QStringLiteral("ic_otherthing.png");
    case HV::Messenger::PRESENCE_OFFLINE: return QStringLiteral("ic_off.png");
    default: return QStringLiteral("ic_online.png");
    }
}

const char* MyFriendTreeChild::gameInfoIcon(int number) const
{
    if (!m_tree)
        return nullptr;
    std::map<int, GameInfo*>& games = m_tree->gameInfos();
    if (games.empty())
        m_tree->requestGameInfos();
    const auto found = games.find(number);
    return found != games.end() && found->second ? found->second->iconUrl : nullptr;
}

void MyFriendTreeChild::setGamePresence(const std::string& title, const std::string& code, const std::string& status)
{
    m_gameTitle = title;
    m_gameCode = code;
    m_gameStatus = status;
    m_lastGameButton->setImageFromCache(code);
    if (const char* icon = gameInfoIcon(FriendListModel::gameNumber(code)))
        m_lastGameButton->setProfileImageUrl(icon);
    m_lastGameButton->setVisible(!title.empty() && title != "None" && code != "None");
    updateLastGameButton();
    update();
}

void MyFriendTreeChild::refreshGameIcon()
{
    if (const char* icon = gameInfoIcon(FriendListModel::gameNumber(m_gameCode)))
        m_lastGameButton->setProfileImageUrl(icon);
}

void MyFriendTreeChild::updateLastGameButton()
{
    const int h = height();
    if (m_lastGameButton->testAttribute(Qt::WA_UnderMouse)) {
        const QString text = QString::fromStdString(m_gameTitle);
        QFont small = font();
        small.setPixelSize(11);
        const int w = QFontMetrics(small).boundingRect(rect(), Qt::TextSingleLine, text).width();
        m_lastGameButton->setText(text);
        m_lastGameButton->setGeometry(QRect(QPoint(186 - w, h / 2 - 11), QPoint(222, h / 2 - 11 + 21)));
        setButtonStyle(ButtonStyle::Hovered);
    } else {
        m_lastGameButton->setText(QString());
        m_lastGameButton->setGeometry(204, h / 2 - 11, 19, 22);
        setButtonStyle(ButtonStyle::Plain);
    }
}

// A style sheet set again polishes the button again, even when it is the same text: each row
// is resized as the list is laid out, so it is set only when it changes.
void MyFriendTreeChild::setButtonStyle(ButtonStyle style)
{
    if (style == m_buttonStyle)
        return;
    m_buttonStyle = style;
    const bool hovered = style == ButtonStyle::Hovered;
    m_lastGameButton->setStyleSheet(CSS::Instance()->getPushButtonStyle("last_game").arg(
        hovered ? QStringLiteral("#FFFFFF") : QStringLiteral("transparent"),
        hovered ? QStringLiteral("1") : QStringLiteral("0")));
}

void MyFriendTreeChild::onLastGameClicked()
{
    if (!m_lastGameButton->testAttribute(Qt::WA_UnderMouse))
        return;
    if (QTreeWidgetItem* item = treeItem())
        item->setSelected(true);
    showGameMenu();
}

QStringList MyFriendTreeChild::gameMenuItems() const
{
    return {presenceText(state()), QString::fromStdString(m_gameTitle), tr("Go Homepage"), tr("Start Game")};
}

void MyFriendTreeChild::showGameMenu()
{
    MyMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("gameinfo_menu"));
    QFont small = font();
    small.setPixelSize(12);
    menu.setFont(small);
    const QStringList items = gameMenuItems();
    menu.addLabelActionEx(items[0],
                          CSS::Instance()->getLabelStyle("game_presence")
                              .arg(presenceColor(state()), getIconImagePath() + presenceIcon(state())),
                          nullptr)
        ->setEnabled(false);
    menu.addAction(items[1])->setEnabled(false);
    menu.addSeparator();
    menu.addAction(items[2]);
    menu.addAction(items[3]);
    HomeExpandWidget::holdPanel(true);
    const QAction* chosen = menu.exec(mapToGlobal(QPoint(m_lastGameButton->geometry().right() + 10,
                                                          m_lastGameButton->geometry().top())));
    HomeExpandWidget::holdPanel(false);
    if (chosen)
        runGameAction(chosen->text());
    updateLastGameButton();
}

void MyFriendTreeChild::runGameAction(const QString& item)
{
    const int number = FriendListModel::gameNumber(m_gameCode);
    if (item == tr("Go Homepage")) {
        sendUsageAction(UsageAction::FriendGameHome);
        FriendLinks::open(FriendLinks::gamePage(number));
    } else if (item == tr("Start Game")) {
        sendUsageAction(UsageAction::FriendGameStart);
        FriendLinks::open(FriendLinks::startGame(number));
    }
}

void MyFriendTreeChild::openTimeline()
{
    FriendLinks::open(FriendLinks::timeline(FriendLinks::memberNumber(profile()->getImageKey().toStdString())));
}

void MyFriendTreeChild::mouseMoveEvent(QMouseEvent* event)
{
    updateLastGameButton();
    QWidget::mouseMoveEvent(event);
}

void MyFriendTreeChild::resizeEvent(QResizeEvent* event)
{
    updateLastGameButton();
    FriendTreeChild::resizeEvent(event);
}

QString MyFriendTreeChild::headerCategory() const
{
    QTreeWidgetItem* item = treeItem();
    if (!item || !item->parent() || !item->treeWidget())
        return {};
    const auto* header = qobject_cast<FriendTreeHeader*>(item->treeWidget()->itemWidget(item->parent(), 0));
    return header ? header->getCategoryName() : QString();
}

void MyFriendTreeChild::dragEnterEvent(QDragEnterEvent* event) { FriendTreeChild::dragEnterEvent(event); }
void MyFriendTreeChild::dragMoveEvent(QDragMoveEvent* event) { FriendTreeChild::dragMoveEvent(event); }

void MyFriendTreeChild::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kFriendDragFormat))) {
        event->ignore();
        return;
    }
    FriendTreeChild::dropEvent(event);
    emit signal_DropEvent_my(headerCategory());
}

} // namespace MessengerUI
} // namespace HV
