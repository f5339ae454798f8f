#include "chatheaderpart.h"

#include "chatbuttonstyle.h"
#include "chatdialog.h"
#include "chattitle.h"
#include "chatusagelog.h"

#include "messenger/core/helpers.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/windowplacement.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>

using HV::MessengerUI::CSS;

ChatHeaderPart::ChatHeaderPart(ChatDialog& window, const Widgets& widgets)
    : QObject(&window), m_window(window), m_widgets(widgets)
{
    m_widgets.opacity->setInvertedAppearance(true);
    m_widgets.opacity->setRange(0, 80);
}

void ChatHeaderPart::applyStyles()
{
    m_widgets.opacity->setStyleSheet(
        CSS::Instance()->getSliderStyle("chat_transparent")
            .arg(getBtnImagePath() + "tone_adjust_nor.png", getBtnImagePath() + "tone_adjust_hover.png"));
    m_widgets.min->setStyleSheet(chatFourStepStyle("btn_chatminimum"));
    m_widgets.max->setStyleSheet(chatFourStepStyle("btn_chatmaximum"));
    m_widgets.exit->setStyleSheet(chatFourStepStyle("btn_chatclose"));
    m_widgets.menu->setStyleSheet(chatFourStepStyle("btn_chatmenu"));
}

void ChatHeaderPart::layout(int width)
{
    m_widgets.opacity->setGeometry(width - 118, 7, 39, 14);
    m_widgets.min->setGeometry(width - 67, 6, 18, 19);
    m_widgets.max->setGeometry(width - 48, 6, 18, 19);
    m_widgets.exit->setGeometry(width - 29, 6, 18, 19);
    m_widgets.menu->setGeometry(width - 40, 31, 40, 31);
    m_titleRect.setRight(m_titleRect.left() + width - 131);
}

void ChatHeaderPart::changeOpacity(int value)
{
    const int d = 100 - value;
    if (d > 20)
        m_window.setWindowOpacity(d / 100.0);
}

void ChatHeaderPart::toggleMaximized()
{
    if (m_window.isMaximized()) {
        m_widgets.max->setStyleSheet(chatFourStepStyle("btn_chatmaximum"));
        m_window.showNormal();
    } else {
        m_widgets.max->setStyleSheet(chatFourStepStyle("btn_chatrecover"));
        m_window.showMaximized();
    }
}

void ChatHeaderPart::setAlwaysOnTop(bool on)
{
    Qt::WindowFlags flags = m_window.windowFlags();
    if (on) {
        flags |= Qt::WindowStaysOnTopHint;
        flags &= ~Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnTopHint;
        flags |= Qt::WindowStaysOnBottomHint;
    }
    m_window.setWindowFlags(flags);
    if (!on)
        m_window.lower();
    m_window.show();
}

void ChatHeaderPart::toggleAlwaysOnTop()
{
    sendChatUsageLog("chatroom.menu.upper");
    Qt::WindowFlags flags = m_window.windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint)) {
        flags &= ~Qt::WindowStaysOnTopHint;
        flags |= Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnBottomHint;
        flags |= Qt::WindowStaysOnTopHint;
    }
    m_window.setWindowFlags(flags);
    m_window.show();
}

bool ChatHeaderPart::alwaysOnTop() const { return m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

QString ChatHeaderPart::titleText() const
{
    if (m_window.GetRoomType() != ChatRoom::Single)
        return multiRoomTitle();
    // The member's name as the friend list holds it now, not as it was when the window
    // opened: a rename shows, and a rename back too.
    const ChatMemberInfo& peer = m_window.GetPeer();
    if (HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge()) {
        const HV::Messenger::FriendMap friends = bridge->GetFriends();
        const auto found = friends.find(peer.jid.toStdString());
        if (found != friends.end() && !found->second.nickName.empty())
            return QString::fromStdWString(found->second.nickName);
    }
    return peer.nickName;
}

QString ChatHeaderPart::multiRoomTitle() const
{
    const ChatRoom* room = m_window.room();
    const HV::Messenger::LoginInfo* login = m_window.login();
    const bool ownRoom = login && room && jidToId(QString::fromStdString(login->jid)) == room->ownerNickName();
    if (room && !room->ownerNickName().isEmpty() && !ownRoom) {
        // The registry names the owner by room nickname; a listed member shows by nickname.
        const QString owner = room->ownerNickName();
        for (const ChatMemberInfo& m : room->members()) {
            if (jidToId(m.jid) == owner || m.nickName == owner)
                return m.nickName;
        }
        return owner;
    }
    // The user's own room is titled by the people the user talks to.
    const ChatMembers members = m_window.GetMembers();
    if (!members.empty())
        return members.front().nickName;
    return login ? QString::fromStdWString(login->nickName) : QString();
}

void ChatHeaderPart::paint(QPainter& painter)
{
    const int w = m_window.width();
    const int h = m_window.height();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_window.rect(), QColor("#F4F7FC"));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, w - 0.5, h - 0.5), 5, 5);
    setWidgetMaskFromPath(&m_window, frame);
    painter.setBrush(QColor("#F4F7FC"));
    painter.setPen(QColor("#7C7D85"));
    painter.drawPath(frame);
    QPainterPath header;
    header.addRoundedRect(QRectF(0, 0, w, 71), 5, 5);
    painter.fillPath(header, QColor("#343643"));
    painter.fillRect(QRect(QPoint(0, 20), QPoint(w - 1, 70)), QColor("#343643"));
    paintTitle(painter);
}

void ChatHeaderPart::paintTitle(QPainter& painter)
{
    const QString title = titleText();
    if (title.isEmpty())
        return;
    QFont f = painter.font();
    f.setPixelSize(14);
    painter.setFont(f);
    painter.setPen(QColor("#FFFFFF"));
    const QFontMetrics metrics = painter.fontMetrics();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Plain text: a nickname is the member's own input.
    if (m_window.GetRoomType() == ChatRoom::Single) {
        painter.drawText(m_titleRect, flags, metrics.elidedText(title, Qt::ElideRight, m_titleRect.width()));
        m_window.setWindowTitle(title);
        return;
    }
    const QString suffix = ChatTitle::peopleSuffix(int(m_window.GetMembers().size()) + 1);
    const QString whole = title + suffix;
    if (metrics.horizontalAdvance(whole) <= m_titleRect.width()) {
        painter.drawText(m_titleRect, flags, whole);
    } else {
        const int suffixWidth = metrics.horizontalAdvance(suffix);
        QRect left = m_titleRect;
        left.setWidth(m_titleRect.width() - suffixWidth);
        const QRect right(left.right() + 1, m_titleRect.top(), suffixWidth, m_titleRect.height());
        painter.drawText(left, flags, metrics.elidedText(title, Qt::ElideRight, left.width()));
        painter.drawText(right, flags, suffix);
    }
    m_window.setWindowTitle(whole);
}
