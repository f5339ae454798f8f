#include "chatmessagepart.h"

#include "chatcontentinfo.h"
#include "chatdialog.h"
#include "chatpicture.h"
#include "qchatmsgshowscroll.h"
#include "qtexteditinputmsg.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qnotifymanager.h"

#include <QApplication>
#include <QDebug>

#include <memory>

namespace {

// How a room's conversation line becomes a message record's type.
int contentTypeOf(ChatLine::Type type)
{
    switch (type) {
    case ChatLine::Mine:
        return ChatContentInfo::MyMsg;
    case ChatLine::Other:
        return ChatContentInfo::OtherMsg;
    case ChatLine::System:
        break;
    }
    return ChatContentInfo::SystemMsg;
}

} // namespace

ChatMessagePart::ChatMessagePart(ChatDialog& window, QChatMsgShowScroll* list, QTextEditInputMsg* input)
    : QObject(&window), m_window(window), m_list(list), m_input(input)
{
}

void ChatMessagePart::showLine(int index)
{
    const ChatRoom* room = m_window.room();
    const ChatLine& line = room->lines().at(std::size_t(index));
    if (line.type == ChatLine::Other && line.text.isEmpty() && line.images.empty())
        return;
    auto info = std::make_unique<ChatContentInfo>();
    info->type = contentTypeOf(line.type);
    info->roomIndex = room->roomIndex();
    info->text = line.text;
    if (line.type == ChatLine::Mine) {
        const HV::Messenger::LoginInfo* login = m_window.login();
        info->nickName = login ? QString::fromStdWString(login->nickName) : QString();
        info->withTime = true;
    } else if (line.type == ChatLine::Other) {
        info->senderId = line.senderId.toStdString();
        info->nickName = line.nickName;
        info->withTime = true;
        info->receivedFlag = 1;
        info->receivedFlag2 = 1;
        info->profileImageUrl = pictureAddressOf(line.senderId);
        info->profileImage = ProfileImgCache::Instance()->getCachedImageIfCurrent(
            line.senderId, QString::fromStdString(info->profileImageUrl));
        if (!line.images.empty()) {
            // Addresses come in pairs, the picture's then its thumbnail's; a lone one is not used.
            info->type = ChatContentInfo::OtherImg;
            info->text = line.nickName;
            for (std::size_t i = 0; i + 1 < line.images.size(); i += 2) {
                ChatImageInfo image;
                image.path = ChatPicture::escapeBraces(line.images[i]);
                image.thumbnailUrl = ChatPicture::escapeBraces(line.images[i + 1]);
                qDebug().noquote() << "download image url : " + image.path;
                qDebug().noquote() << "download image url : " + image.thumbnailUrl;
                info->images.push_back(image);
            }
            if (info->images.empty())
                return;
        }
        notifyIncoming(info->profileImage, info->nickName, info->text);
    }
    m_list->addContent(std::move(info));
    if (line.type != ChatLine::Mine)
        m_input->setFocus(Qt::OtherFocusReason);
}

void ChatMessagePart::addSystemLine(const QString& text)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::SystemMsg;
    info->text = text;
    m_list->addContent(std::move(info));
    m_input->setFocus(Qt::OtherFocusReason);
}

std::string ChatMessagePart::pictureAddressOf(const QString& jid) const
{
    HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
    if (!bridge)
        return std::string();
    const HV::Messenger::FriendMap friends = bridge->GetFriends();
    const auto found = friends.find(jid.toStdString());
    return found == friends.end() ? std::string() : found->second.profileImageUrl;
}

void ChatMessagePart::notifyIncoming(QPixmap picture, const QString& senderName, const QString& text)
{
    MessengerOptions options;
    QLocalConfig::Instance()->getOptions(options);
    const HV::Messenger::LoginInfo* login = m_window.login();
    if (options.dontDisturbGamming && login && login->presence == HV::Messenger::PRESENCE_PLAYING)
        return;
    if (!m_window.isActiveWindow()) {
        if (options.notiMessage) {
            if (picture.isNull())
                picture = QPixmap(getIconImagePath() + QStringLiteral("thumbnail_default_50x50.png"));
            // Toasts draw the sender's name and text as plain text.
            QNotifyManager::Instance()->showNotify(picture, senderName, text, m_window.GetRoomIndex(), QPixmap(), 3000);
        }
        if (options.soundMessage)
            QLocalConfig::Instance()->playMessageSound();
    }
    const bool minimised = m_window.isMinimized();
    if ((!minimised && options.messageFlickering == 0) || (minimised && options.messageFlickering != 2))
        QApplication::alert(&m_window, 0);
}
