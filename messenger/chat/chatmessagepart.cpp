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

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
    std::unique_ptr<ChatContentInfo> info = contentOf(room->lines().at(std::size_t(index)), friends());
    if (!info)
        return;
    const bool other = info->type != ChatContentInfo::MyMsg && info->type != ChatContentInfo::SystemMsg;
    if (other)
        notifyIncoming(info->profileImage, info->nickName, info->text);
    const bool mine = info->type == ChatContentInfo::MyMsg;
    m_list->addContent(std::move(info));
    if (!mine)
        m_input->setFocus(Qt::OtherFocusReason);
}

void ChatMessagePart::lineAdded()
{
    const ChatRoom* room = m_window.room();
    if (!room || room->lines().empty())
        return;
    if (m_turnStarted) {
        ++m_pending;
        return;
    }
    m_turnStarted = true;
    QMetaObject::invokeMethod(this, &ChatMessagePart::showPending, Qt::QueuedConnection);
    showLine(int(room->lines().size()) - 1);
}

void ChatMessagePart::showPending()
{
    m_turnStarted = false;
    const ChatRoom* room = m_window.room();
    const std::size_t pending = std::exchange(m_pending, 0);
    if (!room || pending == 0)
        return;
    // The room keeps its newest lines and the list its newest widgets: older ones of the turn
    // would be made only to go again.
    const std::deque<ChatLine>& lines = room->lines();
    const std::size_t count = std::min({pending, lines.size(), QChatMsgShowScroll::kMaxContents});
    const HV::Messenger::FriendMap* known = friends();
    std::vector<std::unique_ptr<ChatContentInfo>> batch;
    batch.reserve(count);
    const ChatContentInfo* newestOther = nullptr;
    bool anyOther = false;
    for (std::size_t i = lines.size() - count; i < lines.size(); ++i) {
        std::unique_ptr<ChatContentInfo> info = contentOf(lines[i], known);
        if (!info)
            continue;
        if (info->type != ChatContentInfo::MyMsg) {
            anyOther = true;
            if (info->type != ChatContentInfo::SystemMsg)
                newestOther = info.get();
        }
        batch.push_back(std::move(info));
    }
    if (newestOther)
        notifyIncoming(newestOther->profileImage, newestOther->nickName, newestOther->text);
    m_list->addContents(std::move(batch));
    if (anyOther)
        m_input->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<ChatContentInfo> ChatMessagePart::contentOf(const ChatLine& line,
                                                            const HV::Messenger::FriendMap* friends) const
{
    if (line.type == ChatLine::Other && line.text.isEmpty() && line.images.empty())
        return nullptr;
    const ChatRoom* room = m_window.room();
    auto info = std::make_unique<ChatContentInfo>();
    info->type = contentTypeOf(line.type);
    info->roomIndex = room->roomIndex();
    info->text = line.text;
    info->aboutId = line.aboutId;
    info->aboutText = line.aboutText;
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
        const auto found = friends ? friends->find(info->senderId) : HV::Messenger::FriendMap::const_iterator();
        info->profileImageUrl = !friends || found == friends->end() ? std::string() : found->second.profileImageUrl;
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
                return nullptr;
        }
    }
    return info;
}

void ChatMessagePart::addSystemLine(const QString& text)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::SystemMsg;
    info->text = text;
    m_list->addContent(std::move(info));
    m_input->setFocus(Qt::OtherFocusReason);
}

const HV::Messenger::FriendMap* ChatMessagePart::friends() const
{
    // The records themselves: a copy of thousands of friends for every line would cost more
    // than the line.
    HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
    return bridge ? bridge->GetFriendData() : nullptr;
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
