#include "chatparticipanttree.h"

#include "chatdialog.h"
#include "chatmanager.h"
#include "chatparticipanttreechild.h"
#include "chatparticipanttreeheader.h"

#include "messenger/core/friendlinks.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/customitem.h"
#include "messenger/widgets/qprofile.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

using HV::MessengerUI::CSS;
using HV::MessengerUI::FriendLinks;
using HV::MessengerUI::HVMsgLibInterface;

namespace {

HVMsgLibInterface* bridge() { return getMessengerContext()->bridge; }

} // namespace

ChatParticipantTree::ChatParticipantTree(QWidget* parent, ChatDialog* owner) : FriendTree(parent), m_owner(owner)
{
    setStyleSheet(CSS::Instance()->getTreeWidgetStyle("chat_participant"));
    verticalScrollBar()->setStyleSheet(CSS::Instance()->getScrollAreaStyle("friend"));
    verticalScrollBar()->setPageStep(10);
    verticalScrollBar()->hide();
    setRowColors(1, QStringLiteral("#DEE6EF"), QStringLiteral("#C9D7E7"));
    setRoundProfile(false);
    setProfileCacheOptions(true, false);
    addCategory(new ChatParticipantTreeHeader(this), QString::fromLatin1(category), -1, QSize(0, 1), false);
}

ChatParticipantTree::~ChatParticipantTree() = default;

ChatParticipantTreeChild* ChatParticipantTree::addMember(const std::wstring& categoryName, const std::string& userId,
                                                         const std::wstring& nickname, const std::string& text,
                                                         const std::string& imageUrl, int presence, bool isOtherMember)
{
    const QString cat = QString::fromStdWString(categoryName);
    const QString id = QString::fromStdString(userId);
    const QString name = nickname.empty() ? tr("No NickName") : QString::fromStdWString(nickname);
    auto* row = new ChatParticipantTreeChild(nullptr, m_owner, isOtherMember);
    addFriendItem(row, cat, id, name, QString(), QString::fromStdString(text), QString::fromStdString(imageUrl), presence,
                  rowWidth, rowHeight, true);
    ChatParticipantTreeChild* listed = nullptr;
    for (FriendTreeItem* item : findItems(userId)) {
        listed = qobject_cast<ChatParticipantTreeChild*>(item->widget);
        // Every member is listed, a nameless one too.
        item->item->setHidden(false);
    }
    if (listed && !isOtherMember && listed->profile())
        listed->profile()->setMarkVisible(true);
    return listed;
}

std::list<ChatParticipantTreeChild*> ChatParticipantTree::memberRows() const
{
    std::list<ChatParticipantTreeChild*> rows;
    if (topLevelItemCount() == 0)
        return rows;
    const QTreeWidgetItem* top = topLevelItem(0);
    for (int i = 0; i < top->childCount(); ++i) {
        if (auto* row = qobject_cast<ChatParticipantTreeChild*>(rowWidgetOf(top->child(i))))
            rows.push_back(row);
    }
    return rows;
}

void ChatParticipantTree::updateVoiceSeparator()
{
    bool placed = false;
    const bool voice = m_owner && m_owner->IsVoiceChatRunning();
    for (ChatParticipantTreeChild* row : memberRows()) {
        const bool here = voice && !placed && !row->inVoice();
        row->setSeparatorAbove(here);
        placed = placed || here;
        row->update();
    }
    viewport()->update();
}

QString ChatParticipantTree::timelineUrl(qint64 memberNumber)
{
    return FriendLinks::timeline(memberNumber).toString();
}

void ChatParticipantTree::openUserTimeline(qint64 memberNumber)
{
    FriendLinks::open(FriendLinks::timeline(memberNumber));
}

void ChatParticipantTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    HVMsgLibInterface* lib = bridge();
    const std::string userId = getUserIdAt(event->pos());
    FriendTreeChild* row = childAt(event->pos());
    const HV::Messenger::LoginInfo* login = lib ? lib->GetLoginInfo() : nullptr;
    if (!row || userId.empty() || (login && login->jid == userId))
        return;
    QMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("chat_menu"));
    QFont f = font();
    f.setPixelSize(12);
    menu.setFont(f);
    QAction* send = menu.addAction(tr("Send Message"));
    QAction* timeline = menu.addAction(tr("View Timeline"));
    QAction* add = nullptr;
    if (lib && lib->GetFriends().count(userId) == 0)
        add = menu.addAction(tr("Add Friend"));
    QAction* chosen = menu.exec(event->globalPos());
    if (!chosen)
        return;
    if (chosen == send) {
        const ChatMemberInfo member{row->userId(), row->nickname(), row->imageUrl().toStdString()};
        ChatDialog::ShowChat(ChatManager::Instance()->OpenSingleChat(member));
    } else if (chosen == timeline && lib) {
        std::string id;
        std::string server;
        lib->GetIDParse(userId, id, server);
        bool ok = false;
        const qint64 number = QString::fromStdString(id).toLongLong(&ok, 10);
        if (ok)
            openUserTimeline(number);
    } else if (chosen == add && lib && login) {
        std::wstring greeting = login->nickName;
        lib->RequestAddFriend(userId, greeting);
    }
}
