#include "chatdialog.h"
#include "chatvoice.h"

#include "messenger/voice/voicebutton.h"

#include "chatcontentinfo.h"
#include "chatmanager.h"
#include "chatparticipanttree.h"
#include "chatparticipanttreechild.h"
#include "chatpicture.h"
#include "chattitle.h"
#include "chatvoice.h"
#include "cmacroviewdlg.h"
#include "emoticondlg.h"
#include "emoticonmanager.h"
#include "friendpicker.h"
#include "inputboxmenu.h"
#include "macroeditor.h"
#include "previewimageinfo.h"
#include "qchatmsgshowscroll.h"
#include "qcontent_myimg.h"
#include "qscreenshot.h"
#include "qscreenshotpreviewdlg.h"
#include "qtexteditinputmsg.h"
#include "roominvitations.h"
#include "screenshotconfig.h"

#include "messenger/core/displaytext.h"
#include "messenger/core/helpers.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengerhome.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/voice/voicebutton.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qnotifymanager.h"
#include "messenger/widgets/qsplitterex.h"
#include "messenger/widgets/windowplacement.h"
#include "webapilibs/talk/ilogcontroller.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSizeGrip>
#include <QSlider>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QThread>
#include <QUrl>

#include <algorithm>

using HV::MessengerUI::CSS;
using HV::MessengerUI::HVMsgLibInterface;

namespace {

constexpr QChar kObjectReplacement(0xFFFC);

QString fourStep(const QString& base)
{
    return CSS::make4StepImageStyle(base + "_nor.png", base + "_nor.png", base + "_hover.png", base + "_press.png");
}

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

ChatDialog::ChatDialog(ChatRoom* room, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      CMoveWidget(this),
      m_room(room),
      m_sizeGrip(new QSizeGrip(this)),
      m_msgLib(room ? room->bridge() : nullptr),
      m_login(m_msgLib ? m_msgLib->GetLoginInfo() : nullptr),
      m_peer(room ? room->peer() : ChatMemberInfo())
{
    if (m_room) {
        for (const ChatMemberInfo& m : m_room->members())
            m_inviteIds.push_back(m.jid);
    }
    BuildForm();
    PopUpManager::Instance()->addPopUp(this);
    InitDialog();
}

ChatDialog::~ChatDialog()
{
    PopUpManager::Instance()->removePopUp(this);
}

ChatDialog* ChatDialog::OpenWindow(ChatRoom* room)
{
    if (!room)
        return nullptr;
    if (ChatDialog* open = windowOf(room))
        return open;
    auto* window = new ChatDialog(room);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMinimized();
    return window;
}

ChatDialog* ChatDialog::ShowChat(ChatRoom* room)
{
    ChatDialog* window = OpenWindow(room);
    if (window) {
        window->showNormal();
        window->raise();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
    return window;
}

void ChatDialog::InstallWindowOpener()
{
    ChatManager::Instance()->setWindowOpener([](ChatRoom* room) { OpenWindow(room); });
}

ChatDialog* ChatDialog::windowOf(const ChatRoom* room)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<ChatDialog*>(w);
        if (window && room && window->room() == room && !window->m_quit)
            return window;
    }
    return nullptr;
}

void ChatDialog::BuildForm()
{
    setObjectName(QStringLiteral("ChatDialog"));
    resize(minWidth, minHeight);
    setWindowTitle(QStringLiteral("ChatDialog"));
    slOpacity = new QSlider(Qt::Horizontal, this);
    slOpacity->setObjectName(QStringLiteral("slOpacity"));
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QString());
        return b;
    };
    btnMax = button("btnMax");
    btnMin = button("btnMin");
    btnExit = button("btnExit");
    btnVoice = new VoiceButton(this);
    btnVoice->setObjectName(QStringLiteral("btnVoice"));
    btnMenu = button("btnMenu");
    btnEmoticon = button("btnEmoticon");
    btnSend = button("btnSend");
    btnCapture = button("btnCapture");
    btnFile = button("btnFile");
    for (QPushButton* b : {btnMax, btnMin, btnExit, btnEmoticon, btnSend, btnCapture, btnFile})
        b->setAutoDefault(false);
}

void ChatDialog::InitDialog()
{
    setAcceptDrops(true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(minWidth, minHeight);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    if (const QWidget* home = messengerHomeWindow())
        setFont(home->font());
    RoomTypeChanged();
    if (GetRoomType() == ChatRoom::Single)
        m_singleRoomName = QStringLiteral("^s_") + jidToId(m_peer.jid) + QStringLiteral("_") + createUuidString();
    CreateWidgets();
    SetButtonStyles();
    ConnectSignals();
    UpdateLayout();
    AddMyRow();
    ShowMemberList(false);
    PlaceWindow();
    StartRoom();
    InviteInitialMembers();
    show();
}

QString ChatDialog::GetRoomKey() const { return m_room ? m_room->key() : QString(); }

QString ChatDialog::GetRoomName() const
{
    return GetRoomType() == ChatRoom::Single ? m_singleRoomName : GetRoomKey();
}

int ChatDialog::GetRoomType() const { return m_room ? m_room->roomType() : ChatRoom::Single; }

ChatMembers ChatDialog::GetMembers() const { return m_room ? m_room->members() : ChatMembers(); }

void ChatDialog::CreateWidgets()
{
    m_splitter = new QSplitterEx(Qt::Vertical, this);
    m_splitter->setStyleSheet(CSS::Instance()->getSplitterStyle("chatlist_more")
                                  .arg(getBtnImagePath() + "btn_chatlist_more_nor_02.png",
                                       getBtnImagePath() + "btn_chatlist_more_nor_01.png",
                                       getBtnImagePath() + "btn_chatlist_more_hover_02.png",
                                       getBtnImagePath() + "btn_chatlist_more_hover_01.png"));
    m_memberTree = new ChatParticipantTree(this, this);
    m_messageList = new QChatMsgShowScroll(this, -1);
    m_splitter->addWidget(m_memberTree);
    m_splitter->addWidget(m_messageList);
    m_messageList->setMouseTracking(true);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setHandleWidth(18);
    slOpacity->setInvertedAppearance(true);
    slOpacity->setRange(0, 80);
    for (QWidget* w : {static_cast<QWidget*>(slOpacity), static_cast<QWidget*>(btnMax), static_cast<QWidget*>(btnMin),
                       static_cast<QWidget*>(btnExit), static_cast<QWidget*>(btnVoice), static_cast<QWidget*>(btnMenu),
                       static_cast<QWidget*>(btnEmoticon), static_cast<QWidget*>(btnSend),
                       static_cast<QWidget*>(btnCapture), static_cast<QWidget*>(btnFile)})
        w->setCursor(Qt::PointingHandCursor);
    m_inputBox = new QTextEditInputMsg(this, btnSend);
    m_inputBox->installEventFilter(this);
    m_inputBox->setFocus(Qt::OtherFocusReason);
    m_inputBox->setContextMenuPolicy(Qt::CustomContextMenu);
    m_memberToggle = new ImageButtonCustom(this);
    m_memberToggle->setCheckable(true);
    m_memberToggle->setMinimumSize(36, 22);
    m_sizeGrip->installEventFilter(this);
    m_sizeGrip->setMouseTracking(true);
}

void ChatDialog::SetButtonStyles()
{
    m_memberToggle->setStyleSheet(CSS::Instance()->getPushButtonStyle("chat_join_list"));
    m_memberToggle->setImage(8, -1, getBtnImagePath() + QStringLiteral("btn_entrant.png"));
    slOpacity->setStyleSheet(CSS::Instance()->getSliderStyle("chat_transparent")
                                 .arg(getBtnImagePath() + "tone_adjust_nor.png", getBtnImagePath() + "tone_adjust_hover.png"));
    btnMin->setStyleSheet(fourStep("btn_chatminimum"));
    btnMax->setStyleSheet(fourStep("btn_chatmaximum"));
    btnExit->setStyleSheet(fourStep("btn_chatclose"));
    btnMenu->setStyleSheet(fourStep("btn_chatmenu"));
    btnEmoticon->setStyleSheet(fourStep("btn_emoticon"));
    btnCapture->setStyleSheet(fourStep("btn_crop"));
    btnFile->setStyleSheet(fourStep("btn_file"));
    btnSend->setStyleSheet(fourStep("btn_send_bg") + CSS::Instance()->getPushButtonStyle("send_button_text_color"));
    SetVoiceButtonState(0);
    QFont f = font();
    f.setPixelSize(13);
    btnSend->setFont(f);
    btnSend->setText(tr("SEND"));
    btnSend->setCursor(Qt::PointingHandCursor);
}

void ChatDialog::ConnectSignals()
{
    connect(btnExit, &QPushButton::clicked, this, &ChatDialog::slot_OnExit);
    connect(btnMax, &QPushButton::clicked, this, &ChatDialog::slot_OnMax);
    connect(btnMin, &QPushButton::clicked, this, &ChatDialog::slot_OnMin);
    connect(slOpacity, &QSlider::valueChanged, this, &ChatDialog::slot_changeOpacity);
    connect(btnSend, &QPushButton::clicked, this, &ChatDialog::slot_SendMsg);
    connect(btnMenu, &QPushButton::clicked, this, &ChatDialog::slot_OnMenu);
    connect(m_memberToggle, &QPushButton::toggled, this, &ChatDialog::ShowMemberList);
    connect(btnEmoticon, &QPushButton::clicked, this, &ChatDialog::slot_ShowEmoticonSelectorDlg);
    connect(btnCapture, &QPushButton::clicked, this, &ChatDialog::slot_StartScreenShot);
    connect(btnFile, &QPushButton::clicked, this, &ChatDialog::slot_StartLocalImageSend);
    connect(QNotifyManager::Instance(), &QNotifyManager::signal_select_notify, this, &ChatDialog::slot_SelectNotify);
    connect(btnVoice, &QPushButton::clicked, this, &ChatDialog::slot_OnVoice);
    connect(m_inputBox, &QWidget::customContextMenuRequested, this, &ChatDialog::slot_OnShowMacroDlg);
}

void ChatDialog::UpdateLayout()
{
    const int w = width();
    const int h = height();
    slOpacity->setGeometry(w - 118, 7, 39, 14);
    btnMin->setGeometry(w - 67, 6, 18, 19);
    btnMax->setGeometry(w - 48, 6, 18, 19);
    btnExit->setGeometry(w - 29, 6, 18, 19);
    btnVoice->setGeometry(w - 74, 31, 30, 31);
    btnMenu->setGeometry(w - 40, 31, 40, 31);
    btnSend->setGeometry(w - 77, h - 75, 62, 64);
    if (m_inputBox)
        m_inputBox->setGeometry(17, h - 73, w - 123, 61);
    btnEmoticon->setGeometry(w - 110, h - 73, 27, 20);
    btnCapture->setGeometry(w - 110, h - 51, 27, 20);
    btnFile->setGeometry(w - 110, h - 30, 27, 20);
    if (m_splitter)
        m_splitter->setGeometry(0, 71, w - 1, h - 147);
    const QSize grip = m_sizeGrip->size();
    m_sizeGrip->move(w - 4 - grip.width() + 1, h - 4 - grip.height() + 1);
    if (m_memberToggle)
        m_memberToggle->move(15, 40);
    m_titleRect.setRight(m_titleRect.left() + w - 131);
}

void ChatDialog::AddMyRow()
{
    if (!m_login)
        return;
    m_myRow = m_memberTree->addMember(QString::fromLatin1(ChatParticipantTree::category).toStdWString(), m_login->jid,
                                      m_login->nickName, std::string(), m_login->profileImageUrl, 0, false);
}

void ChatDialog::ShowMemberList(bool show)
{
    if (!m_splitter)
        return;
    if (show) {
        m_splitter->setHandleWidth(18);
        m_splitter->setSizes({231, height() - 393});
    } else {
        m_splitter->setHandleWidth(0);
        m_splitter->setSizes({0, height() - 162});
    }
}

void ChatDialog::PlaceWindow()
{
    const auto taken = [this](const QPoint& at) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && qobject_cast<ChatDialog*>(w) && w->isVisible() && w->pos() == at)
                return true;
        }
        return false;
    };
    QPoint at;
    for (int n = 0; n < 100; ++n) {
        at = cascadeWindowPosition(n, this);
        if (!taken(at))
            break;
    }
    move(at);
}

void ChatDialog::StartRoom()
{
    QFont f = font();
    f.setPixelSize(11);
    m_memberToggle->setTextStyle(23, -1, QString::number(GetMembers().size() + 1), f, QColor("#A8ADB5"));
    if (!m_room)
        return;
    // Lines the room holds already (the one that opened it) are shown first.
    for (int i = 0; i < int(m_room->lines().size()); ++i)
        ShowLine(i);
    connect(m_room, &ChatRoom::signal_LineAdded, this, &ChatDialog::ShowLine);
    connect(m_room, &ChatRoom::signal_Changed, this, &ChatDialog::RoomChanged);
    connect(m_room, &ChatRoom::signal_RoomTypeChanged, this, &ChatDialog::RoomTypeChanged);
    connect(m_room, &ChatRoom::signal_ExitRequested, this, &ChatDialog::slot_OnExit);
    connect(m_messageList, &QChatMsgShowScroll::signal_pictureNotSent, m_room,
            [room = m_room] { room->AddSystemLine(tr("The picture could not be sent.")); });
    connect(m_room, &ChatRoom::signal_AttentionWanted, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    connect(m_room, &ChatRoom::signal_VoiceButtonStateChanged, this, &ChatDialog::SetVoiceButtonState);
    connect(m_room, &QObject::destroyed, this, [this] {
        if (!m_quit)
            close();
    });
    m_room->Start();
    int index = m_room->roomIndex();
    if (m_msgLib && index != -1)
        m_voiceChannelName = QString::fromStdString(m_msgLib->GetChatRoomInfo(index).roomName);
    SetUpVoice();
    m_messageList->setRoomIndex(index);
    RoomChanged();
    if (GetRoomType() == ChatRoom::Single && m_msgLib) {
        const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
        const auto found = friends.find(m_peer.jid.toStdString());
        if (found != friends.end() && found->second.relation == HV::Messenger::RELATION_FRIEND)
            ShowPeerPresence(true, QString::fromStdWString(found->second.nickName), found->second.presence);
    }
}

void ChatDialog::InviteInitialMembers()
{
    // The members a room made here starts with; a room joined by its name starts empty.
    if (GetRoomType() != ChatRoom::Multi || m_inviteIds.empty())
        return;
    SendInvitations(m_inviteIds, QString());
}

void ChatDialog::RoomTypeChanged()
{
    if (GetRoomType() == ChatRoom::Multi) {
        setWindowIcon(QIcon(getIconImagePath() + QStringLiteral("profile_group.png")));
    } else {
        QPixmap cached;
        setWindowIcon(QPixmapCache::find(m_peer.jid, &cached) ? QIcon(cached) : QIcon());
    }
    if (m_messageList)
        m_messageList->setRoomIndex(GetRoomIndex());
    update();
}

void ChatDialog::RoomChanged()
{
    if (m_room && m_inputBox)
        m_inputBox->setMaxLength(m_room->inputLimit());
    RefreshMemberRows();
}

// ---- Conversation ---------------------------------------------------------------------------

void ChatDialog::slot_SendMsg()
{
    const QString typed = m_inputBox->toPlainText();
    if (typed.isEmpty() || typed.count(QLatin1Char(' ')) == typed.size())
        return;
    QString text = InputPlainText();
    m_emoticons.clear();
    EmoticonManager* catalogue = EmoticonManager::Instance();
    const QStringList pieces = catalogue->splitByTriggerText(text);
    if (catalogue->tokenCount() > 0) {
        for (const QString& piece : pieces) {
            const EmoticonItem item = catalogue->findByTriggerText(piece);
            if (!item.isEmpty() && !item.fullText().isEmpty())
                text.replace(piece, item.fullText(), Qt::CaseSensitive);
        }
    }
    // A room without a session refuses the text with a system line; the box keeps it then.
    if (m_room && m_room->Send(text))
        m_inputBox->clear();
    else if (!m_room)
        AddSystemMessage(tr("The message could not be sent: the chat room is not open."));
    m_inputBox->clearPendingImages();
    m_inputBox->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text)
{
    if (text.empty() || !m_room)
        return;
    m_room->ReceiveMessage(sender, text);
}

std::string ChatDialog::PictureAddressOf(const QString& jid) const
{
    if (!m_msgLib)
        return std::string();
    const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
    const auto found = friends.find(jid.toStdString());
    return found == friends.end() ? std::string() : found->second.profileImageUrl;
}

void ChatDialog::ShowLine(int index)
{
    const ChatLine& line = m_room->lines().at(std::size_t(index));
    if (line.type == ChatLine::Other && line.text.isEmpty() && line.images.empty())
        return;
    auto info = std::make_unique<ChatContentInfo>();
    info->type = contentTypeOf(line.type);
    info->roomIndex = m_room->roomIndex();
    info->text = line.text;
    if (line.type == ChatLine::Mine) {
        info->nickName = m_login ? QString::fromStdWString(m_login->nickName) : QString();
        info->withTime = true;
    } else if (line.type == ChatLine::Other) {
        info->senderId = line.senderId.toStdString();
        info->nickName = line.nickName;
        info->withTime = true;
        info->receivedFlag = 1;
        info->receivedFlag2 = 1;
        info->profileImageUrl = PictureAddressOf(line.senderId);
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
        NotifyIncoming(info->profileImage, info->nickName, info->text, QPixmap());
    }
    m_messageList->addContent(std::move(info));
    if (line.type != ChatLine::Mine)
        m_inputBox->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::NotifyIncoming(QPixmap picture, const QString& senderName, const QString& text, const QPixmap& image)
{
    MessengerOptions options;
    QLocalConfig::Instance()->getOptions(options);
    if (options.dontDisturbGamming && m_login && m_login->presence == HV::Messenger::PRESENCE_PLAYING)
        return;
    if (!isActiveWindow()) {
        if (options.notiMessage) {
            if (picture.isNull())
                picture = QPixmap(getIconImagePath() + QStringLiteral("thumbnail_default_50x50.png"));
            // Toasts draw the sender's name and text as plain text.
            QNotifyManager::Instance()->showNotify(picture, senderName, text, GetRoomIndex(), image, 3000);
        }
        if (options.soundMessage)
            QLocalConfig::Instance()->playMessageSound();
    }
    const bool minimised = isMinimized();
    if ((!minimised && options.messageFlickering == 0) || (minimised && options.messageFlickering != 2))
        QApplication::alert(this, 0);
}

void ChatDialog::AddSystemMessage(QString text)
{
    if (text.isEmpty())
        return;
    if (m_room) {
        m_room->AddSystemLine(text);
        return;
    }
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::SystemMsg;
    info->text = text;
    m_messageList->addContent(std::move(info));
    m_inputBox->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::ShowPeerPresence(bool atStart, QString nickname, int presence)
{
    if (!m_room)
        return;
    if (atStart && presence == HV::Messenger::PRESENCE_OFFLINE) {
        const QString shown = DisplayText::isolated(nickname);
        AddSystemMessage(tr("%1 now offline.\n Leave a message, %2 log in, will be available.").arg(shown, shown));
    }
    // The room tells a later change itself and sets the limit in both cases.
    m_room->ShowPresenceNotice(atStart, nickname, presence);
    m_inputBox->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::AddMember(const ChatMemberInfo& member)
{
    ChatMembers one{member};
    AddMembers(one);
}

void ChatDialog::AddMembers(ChatMembers& added)
{
    // The room refuses an addition that would reach its maximum of people.
    if (m_room)
        m_room->AddMembers(added);
}

void ChatDialog::RemoveMember(QString jid)
{
    if (m_room && m_room->HasMember(jid))
        m_room->RemoveMember(jid);
}

void ChatDialog::RefreshMemberRows()
{
    const ChatMembers members = GetMembers();
    m_memberToggle->setText(QString::number(members.size() + 1));
    const QString category = QString::fromLatin1(ChatParticipantTree::category);
    // Rows of members gone go; the own row stays.
    for (ChatParticipantTreeChild* row : m_memberTree->memberRows()) {
        const QString id = row->userId();
        if (row->isOtherMember() &&
            std::none_of(members.begin(), members.end(), [&id](const ChatMemberInfo& m) { return m.jid == id; }))
            m_memberTree->removeChild(category, id);
    }
    for (const ChatMemberInfo& m : members)
        m_memberTree->addMember(category.toStdWString(), m.jid.toStdString(), m.nickName.toStdWString(), std::string(),
                                m.profileImage, 0, true);
    m_memberTree->sortItems(0, Qt::DescendingOrder);
    m_memberTree->updateVoiceSeparator();
    update();
}

QString ChatDialog::GetTitleText() const
{
    if (GetRoomType() == ChatRoom::Single) {
        // The member's name as the friend list holds it now, not as it was when the window
        // opened: a rename shows, and a rename back too.
        if (m_msgLib) {
            const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
            const auto found = friends.find(m_peer.jid.toStdString());
            if (found != friends.end() && !found->second.nickName.empty())
                return QString::fromStdWString(found->second.nickName);
        }
        return m_peer.nickName;
    }
    const bool ownRoom = m_login && m_room && jidToId(QString::fromStdString(m_login->jid)) == m_room->ownerNickName();
    if (m_room && !m_room->ownerNickName().isEmpty() && !ownRoom) {
        // The registry names the owner by room nickname; a listed member shows by nickname.
        const QString owner = m_room->ownerNickName();
        for (const ChatMemberInfo& m : m_room->members()) {
            if (jidToId(m.jid) == owner || m.nickName == owner)
                return m.nickName;
        }
        return owner;
    }
    // The user's own room is titled by the people the user talks to.
    const ChatMembers members = GetMembers();
    if (!members.empty())
        return members.front().nickName;
    return m_login ? QString::fromStdWString(m_login->nickName) : QString();
}

void ChatDialog::InviteUserIds(const std::list<std::string>& ids)
{
    std::list<QString> converted;
    for (const std::string& id : ids)
        converted.push_back(QString::fromStdString(id));
    InviteUsers(converted, QString());
}

void ChatDialog::InviteUsers(std::list<QString> ids, const QString& formerRoomName)
{
    ids.remove_if([this](const QString& id) { return m_room && m_room->HasMember(id); });
    if (ids.empty())
        return;
    SendInvitations(ids, formerRoomName);
    if (IsVoiceChatRunning()) {
        // The invitees must be in the room before the voice invitation reaches them.
        QThread::msleep(500);
        PostVoiceInvitation(ids);
    }
}

void ChatDialog::SendInvitations(const std::list<QString>& ids, const QString& formerRoomName)
{
    if (m_msgLib && m_room && m_room->roomIndex() != -1) {
        const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
        const VoiceServerInfo& voice = m_room->voiceServer();
        const std::string reason =
            ChatManager::BuildInviteText(formerRoomName, voice.domain, QString::number(voice.port)).toStdString();
        const QString own = m_login ? QString::fromStdWString(m_login->nickName) : QString();
        for (const QString& id : ids) {
            const auto found = friends.find(id.toStdString());
            const QString line = found == friends.end()
                                     ? QString()
                                     : tr("%1 invited to %2").arg(own, QString::fromStdWString(found->second.nickName));
            RoomInvitations::of(m_room)->invite(id, reason, line);
        }
    }
    m_inviteIds.insert(m_inviteIds.end(), ids.begin(), ids.end());
    m_inviteIds.sort();
    m_inviteIds.unique();
}

void ChatDialog::ChangeToMultiChat(MultiChatRequest& request)
{
    if (!m_room || (request.kind != MultiChatRequest::StartHere && request.kind != MultiChatRequest::JoinOther))
        return;
    const QString peerId = m_peer.jid;
    ChatManager::Instance()->erasePendingVoiceInvite(peerId.toStdString());
    const QString oldRoomName = GetRoomName();
    const QString oldKey = GetRoomKey();
    QString roomName = request.roomName;
    if (request.kind == MultiChatRequest::StartHere)
        roomName = m_msgLib ? QString::fromStdString(m_msgLib->GetMakeMultiRoomName()) : QString();
    if (!m_room->ChangeRoomType(ChatRoom::Multi, roomName, {}))
        return;
    ChatManager::Instance()->ReplaceRoomKey(oldKey, GetRoomKey());
    RemoveMember(peerId);
    if (request.kind == MultiChatRequest::StartHere) {
        request.ids.push_back(peerId);
        // The peer is invited as well, so that the reason names the one-to-one room it grew from.
        InviteUsers(request.ids, oldRoomName);
    }
    update();
}

void ChatDialog::InviteFromMenu()
{
    SendUsageLog("chatroom.menu.invite");
    std::list<std::string> members;
    for (const ChatMemberInfo& m : GetMembers())
        members.push_back(m.jid.toStdString());
    FriendPicker* picker = FriendPicker::installed();
    if (!picker)
        return;
    const std::list<std::string> chosen =
        picker->pickToInvite(tr("invit chat"), members, windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (chosen.empty())
        return;
    if (GetRoomType() == ChatRoom::Multi) {
        InviteUserIds(chosen);
        return;
    }
    MultiChatRequest request;
    for (const std::string& id : chosen)
        request.ids.push_back(QString::fromStdString(id));
    ChangeToMultiChat(request);
}

void ChatDialog::dropEvent(QDropEvent* event)
{
    FriendTree* tree = nullptr;
    for (QObject* o = event->source(); o && !tree; o = o->parent()) {
        FriendTree* candidate = qobject_cast<FriendTree*>(o);
        if (candidate && candidate->carriesFriendsToChats())
            tree = candidate;
    }
    if (!tree || !m_msgLib)
        return;
    const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
    std::list<QString> ids;
    for (const auto& [id, item] : tree->getSelectedItems()) {
        Q_UNUSED(id)
        if (item && item->widget && friends.count(item->widget->getUserId()))
            ids.push_back(item->widget->userId());
    }
    if (ids.empty())
        return;
    if (GetRoomType() == ChatRoom::Multi) {
        InviteUsers(ids, QString());
    } else {
        if (ids.front() == m_peer.jid)
            return;
        MultiChatRequest request{MultiChatRequest::StartHere, QString(), ids};
        ChangeToMultiChat(request);
    }
    if (isMinimized())
        showNormal();
}

void ChatDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kFriendDragFormat))) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

// ---- Window ---------------------------------------------------------------------------------

void ChatDialog::SetAlwaysOnTop(bool on)
{
    Qt::WindowFlags flags = windowFlags();
    if (on) {
        flags |= Qt::WindowStaysOnTopHint;
        flags &= ~Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnTopHint;
        flags |= Qt::WindowStaysOnBottomHint;
    }
    setWindowFlags(flags);
    if (!on)
        lower();
    show();
}

void ChatDialog::ToggleAlwaysOnTop()
{
    SendUsageLog("chatroom.menu.upper");
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint)) {
        flags &= ~Qt::WindowStaysOnTopHint;
        flags |= Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnBottomHint;
        flags |= Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);
    show();
}

void ChatDialog::slot_OnMenu()
{
    QMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("chat_menu"));
    QFont f = font();
    f.setPixelSize(12);
    menu.setFont(f);
    QAction* top = menu.addAction(tr("Always on top"));
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        top->setIcon(QIcon(getIconImagePath() + QStringLiteral("ic_check.png")));
    QAction* invite = menu.addAction(tr("Chat invitation"));
    QAction* macros = menu.addAction(QCoreApplication::translate("InputBoxMenu", "Edit short messages..."));
    QAction* chosen = menu.exec(mapToGlobal(QPoint(width() - 71, 63)));
    if (chosen == top) {
        ToggleAlwaysOnTop();
    } else if (chosen == invite) {
        InviteFromMenu();
    } else if (chosen == macros) {
        SendUsageLog("chatroom.menu.macro");
        MacroEditor::edit(this);
    }
}

void ChatDialog::ToggleMaximized()
{
    if (isMaximized()) {
        btnMax->setStyleSheet(fourStep("btn_chatmaximum"));
        showNormal();
    } else {
        btnMax->setStyleSheet(fourStep("btn_chatrecover"));
        showMaximized();
    }
}

void ChatDialog::slot_OnMax() { ToggleMaximized(); }

void ChatDialog::slot_OnMin() { showMinimized(); }

void ChatDialog::slot_changeOpacity(int nValue)
{
    const int d = 100 - nValue;
    if (d > 20)
        setWindowOpacity(d / 100.0);
}

void ChatDialog::slot_SelectNotify(int nRoomIndex)
{
    if (nRoomIndex != GetRoomIndex())
        return;
    showNormal();
    raise();
    activateWindow();
}

void ChatDialog::PaintTitle(QPainter& painter)
{
    m_titleText = GetTitleText();
    if (m_titleText.isEmpty())
        return;
    QFont f = painter.font();
    f.setPixelSize(14);
    painter.setFont(f);
    painter.setPen(QColor("#FFFFFF"));
    const QFontMetrics metrics = painter.fontMetrics();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    // Plain text: a nickname is the member's own input.
    if (GetRoomType() == ChatRoom::Single) {
        painter.drawText(m_titleRect, flags, metrics.elidedText(m_titleText, Qt::ElideRight, m_titleRect.width()));
        setWindowTitle(m_titleText);
        return;
    }
    const QString suffix = ChatTitle::peopleSuffix(int(GetMembers().size()) + 1);
    const QString whole = m_titleText + suffix;
    if (metrics.horizontalAdvance(whole) <= m_titleRect.width()) {
        painter.drawText(m_titleRect, flags, whole);
    } else {
        const int suffixWidth = metrics.horizontalAdvance(suffix);
        QRect left = m_titleRect;
        left.setWidth(m_titleRect.width() - suffixWidth);
        const QRect right(left.right() + 1, m_titleRect.top(), suffixWidth, m_titleRect.height());
        painter.drawText(left, flags, metrics.elidedText(m_titleText, Qt::ElideRight, left.width()));
        painter.drawText(right, flags, suffix);
    }
    setWindowTitle(whole);
}

void ChatDialog::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor("#F4F7FC"));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, w - 0.5, h - 0.5), 5, 5);
    setWidgetMaskFromPath(this, frame);
    painter.setBrush(QColor("#F4F7FC"));
    painter.setPen(QColor("#7C7D85"));
    painter.drawPath(frame);
    QPainterPath header;
    header.addRoundedRect(QRectF(0, 0, w, 71), 5, 5);
    painter.fillPath(header, QColor("#343643"));
    painter.fillRect(QRect(QPoint(0, 20), QPoint(w - 1, 70)), QColor("#343643"));
    PaintTitle(painter);
    QPainterPath input;
    input.addRoundedRect(QRectF(15, h - 75, w - 30, 64), 3, 3);
    painter.setPen(QPen(QColor("#CCD3DB"), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(input);
    painter.fillPath(input, QColor("#FFFFFF"));
    painter.end();
    QDialog::paintEvent(event);
}

void ChatDialog::resizeEvent(QResizeEvent* event)
{
    setMoveRect(QRect(0, 0, width(), 71));
    UpdateLayout();
    QDialog::resizeEvent(event);
}

void ChatDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_movable)
        onMousePress(event);
    QDialog::mousePressEvent(event);
}

void ChatDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_movable)
        onMouseRelease(event);
    QDialog::mouseReleaseEvent(event);
}

void ChatDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_movable)
        onMouseMove(event);
}

void ChatDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->pos().y() >= 0 && event->pos().y() <= 69)
        ToggleMaximized();
}

void ChatDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog never closes or accepts on a key.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void ChatDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    slot_OnExit();
}

void ChatDialog::slot_OnExit()
{
    if (!IsVoiceChatRunning()) {
        QuitRoom();
        return;
    }
    if (CommonMsgBox::showMsgBox(this, tr("If Chatting room is closed,\n current voice chat will be closed as well.\n"),
                                 CommonMsgBox::OkCancel, tr("End chatting")) != 1)
        return;
    btnExit->setEnabled(false);
    m_leaveForClose = true;
    // The voice side leaves its channel here and quits the room once it has.
    if (m_voice)
        m_voice->LeaveForClose();
}

void ChatDialog::QuitRoom()
{
    if (m_quit)
        return;
    m_quit = true;
    SendUsageLog("chatroom.quit");
    if (m_room)
        m_room->Close();
    done(1);
}

void ChatDialog::done(int r)
{
    emit signal_OnClose(GetRoomKey());
    QDialog::done(r);
}

void ChatDialog::SendUsageLog(const char* key)
{
    if (ILogController* log = GetDMLogInstance())
        log->SendLog(key, std::string(), std::string(), true);
}

// ---- Pictures -------------------------------------------------------------------------------

bool ChatDialog::CheckImageFile(const QString& path)
{
    switch (ChatPicture::checkFile(path)) {
    case ChatPicture::Accepted:
        return true;
    case ChatPicture::TooLarge:
        CommonMsgBox::showMsgBox(this, tr("Transport exceeded the available capacity."), CommonMsgBox::OkOnly,
                                 tr("Exceeded available"));
        break;
    case ChatPicture::NotAnImage:
        CommonMsgBox::showMsgBox(this, tr("Invaid image format."), CommonMsgBox::OkOnly, tr("File transfer failed"));
        break;
    case ChatPicture::TooManyPixels:
        CommonMsgBox::showMsgBox(this, tr("Exceed resolution."), CommonMsgBox::OkOnly, tr("Exceed resolution"));
        break;
    }
    return false;
}

void ChatDialog::slot_StartScreenShot()
{
    std::string id;
    std::string server;
    if (m_msgLib && m_login)
        m_msgLib->GetIDParse(m_login->jid, id, server);
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHHmmsszz"));
    st_screen_shot_config config;
    config.imagePath = QStringLiteral("%1_%2.jpg").arg(QString::fromStdString(id), time);
    config.thumbnailPath = QStringLiteral("%1_%2_thumbnail.jpg").arg(QString::fromStdString(id), time);
    config.imageFormat = 1;
    config.saveImage = false;
    config.saveThumbnail = false;
    QPixmap picture;
    for (;;) {
        qDebug() << "start capture";
        QScreenShot capture;
        capture.setConfig(config);
        const int result = capture.exec();
        if (result == QScreenShot::kTooSmall) {
            qDebug() << "end capture";
            CommonMsgBox::showMsgBox(nullptr, tr("Crop image is too small, retry."), CommonMsgBox::OkOnly, QString());
            qDebug() << "restart capture";
            continue;
        }
        if (result == QScreenShot::kCancelled)
            return;
        picture = capture.capturedPixmap();
        const QPixmap thumbnail = capture.thumbnailPixmap();
        m_inputBox->addPendingImage(&thumbnail, picture, config.thumbnailPath, config.imagePath, "jpg");
        break;
    }
    QScreenShotPreviewDlg preview;
    preview.setPreviewInfo(PreviewImageInfo(GetTitleText(), 0, &picture, QStringLiteral("jpg")));
    preview.setWindowIcon(windowIcon());
    preview.setFocus();
    const int result = preview.exec();
    if (result != QScreenShotPreviewDlg::kSaved && result != QScreenShotPreviewDlg::kClosed)
        SendImages(QString(), m_inputBox->pendingImages());
    m_inputBox->clearPendingImages();
}

void ChatDialog::slot_StartLocalImageSend()
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(nullptr, tr("open"), documents.isEmpty() ? QDir::homePath() : documents.first(),
                       QStringLiteral("*.jpg *.png *.bmp"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowIcon(QIcon(getIconImagePath() + QStringLiteral("profile_group.png")));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty() || !CheckImageFile(path))
        return;
    QPixmap picture(path);
    const QPixmap thumbnail = QPixmap::fromImage(ChatPicture::thumbnail(picture.toImage()));
    const QString format = ChatPicture::formatName(ChatPicture::formatIndexOfPath(path));
    QScreenShotPreviewDlg preview;
    preview.setPreviewInfo(PreviewImageInfo(GetTitleText(), 0, &picture, QStringLiteral("jpg")));
    preview.setWindowIcon(windowIcon());
    const int result = preview.exec();
    if (result != QScreenShotPreviewDlg::kSaved && result != QScreenShotPreviewDlg::kClosed) {
        m_inputBox->addPendingImage(&thumbnail, picture, path, path, format.toStdString());
        SendImages(QString(), m_inputBox->pendingImages());
    }
    m_inputBox->clearPendingImages();
}

void ChatDialog::SendImages(const QString& text, const std::vector<PendingImage>& images)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::MyImg;
    info->roomIndex = GetRoomIndex();
    info->text = text;
    info->nickName = m_login ? QString::fromStdWString(m_login->nickName) : QString();
    info->withTime = true;
    for (const PendingImage& p : images)
        info->images.push_back({p.format, p.image, p.thumbnail, p.imagePath, QString()});
    // The message announces the pictures to this window's room, through its bridge.
    if (auto* mine = dynamic_cast<QContent_MyImg*>(m_messageList->addContent(std::move(info))))
        mine->setBridge(m_msgLib);
    m_inputBox->clear();
    m_inputBox->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::ShowReceivedImages(const ChatMemberInfo& sender, const std::vector<std::wstring>& addresses)
{
    if (m_room)
        m_room->ReceiveImages(sender, addresses);
}

// ---- Emoticons and macro phrases ------------------------------------------------------------

void ChatDialog::slot_ShowEmoticonSelectorDlg()
{
    if (m_emoticonDlg)
        return;
    auto* picker = new EmoticonDlg(this);
    m_emoticonDlg = picker;
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &EmoticonDlg::signal_emoticonPicked, this, [this](const EmoticonItem* item) {
        if (item)
            InsertEmoticon(*item);
    });
    const QRect w = geometry();
    const QSize d = picker->size();
    QPoint at;
    if (isMaximized()) {
        at = QPoint(w.right() - d.width(), w.height() - d.height() - 76);
    } else {
        at = QPoint(w.right() + 2, w.bottom() - d.height());
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen || at.x() + d.width() > screen->geometry().right())
            at = QPoint(w.left() - d.width() - 2, w.bottom() - d.height());
    }
    picker->move(at);
    picker->show();
    picker->activateWindow();
    picker->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::InsertEmoticon(const EmoticonItem& item)
{
    if (!m_inputBox)
        return;
    m_emoticons.push_back(item);
    const QString path = item.thumbnailResourcePath();
    QTextDocument* document = m_inputBox->document();
    const QImage picture(path);
    document->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(path), picture);
    QTextImageFormat format;
    format.setName(path);
    m_inputBox->textCursor().insertImage(format);
    m_inputBox->setFocus(Qt::OtherFocusReason);
    QScrollBar* bar = m_inputBox->verticalScrollBar();
    bar->setValue(bar->value() + 300);
}

QString ChatDialog::InputPlainText() const
{
    QString text = m_inputBox ? m_inputBox->toPlainText() : QString();
    auto emoticon = m_emoticons.cbegin();
    for (int at = text.indexOf(kObjectReplacement); at != -1 && emoticon != m_emoticons.cend();
         at = text.indexOf(kObjectReplacement, at)) {
        text.replace(at, 1, emoticon->triggerText());
        at += emoticon->triggerText().size();
        ++emoticon;
    }
    return text;
}

void ChatDialog::PruneEmoticonList()
{
    if (!m_inputBox)
        return;
    QSet<QString> names;
    QTextCursor cursor(m_inputBox->document());
    const int length = m_inputBox->toPlainText().size();
    for (int i = 0; i < length; ++i) {
        cursor.setPosition(i);
        if (cursor.atEnd())
            break;
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        if (format.isImageFormat())
            names.insert(format.toImageFormat().name());
    }
    m_emoticons.erase(std::remove_if(m_emoticons.begin(), m_emoticons.end(),
                                     [&names](const EmoticonItem& e) { return !names.contains(e.thumbnailResourcePath()); }),
                      m_emoticons.end());
}

std::vector<MacroInfo> ChatDialog::MacroItems() const
{
    const HV::MessengerUI::MessengerHome* home = getMessengerContext()->homeWidget;
    return home ? MacroInfo::fromShortMessages(home->shortMessages()) : std::vector<MacroInfo>();
}

void ChatDialog::slot_OnShowMacroDlg(QPoint pos)
{
    // The menu a member expects of a text box, with the short messages and their editor.
    InputBoxMenu::State state;
    state.hasText = !m_inputBox->toPlainText().isEmpty();
    state.canPaste = !QApplication::clipboard()->text().isEmpty();
    state.hasShortMessages = !MacroItems().empty() && !m_macroDlg;
    switch (InputBoxMenu::exec(m_inputBox, m_inputBox->mapToGlobal(pos), state)) {
    case InputBoxMenu::Copy: m_inputBox->copyText(); break;
    case InputBoxMenu::Paste: m_inputBox->pastePlainText(); break;
    case InputBoxMenu::ShortMessages: ShowMacroPopup(pos); break;
    case InputBoxMenu::EditShortMessages: MacroEditor::edit(this); break;
    case InputBoxMenu::Nothing: break;
    }
}

void ChatDialog::ShowMacroPopup(QPoint pos)
{
    const std::vector<MacroInfo> items = MacroItems();
    if (m_macroDlg || items.empty())
        return;
    auto* popup = new CMacroViewDlg(this, std::list<MacroInfo>(items.begin(), items.end()));
    m_macroDlg = popup;
    connect(popup, &CMacroViewDlg::signal_ClickMacroItem, this, &ChatDialog::slot_ClickMacroItem);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint p = m_inputBox->mapToGlobal(pos);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int screen = screenOfWidget(this);
    const QRect area = screen >= 0 && screen < screens.size() ? screens[screen]->availableGeometry() : QRect();
    popup->move(CMacroViewDlg::placeInside(p, popup->size(), area));
    popup->show();
    popup->activateWindow();
    popup->setFocus(Qt::OtherFocusReason);
}

void ChatDialog::slot_ClickMacroItem(MacroInfo& info) { InsertMacroPhrase(info); }

void ChatDialog::InsertMacroPhrase(const MacroInfo& info)
{
    // Phrases are UTF-8, as the server keeps them.
    m_inputBox->textCursor().insertText(info.phraseText());
}

bool ChatDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_closing)
        return false;
    if (watched == m_inputBox && event->type() == QEvent::KeyPress) {
        const std::vector<MacroInfo> items = MacroItems();
        if (!items.empty()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_unknown)
                return true;
            if (const MacroInfo* match = MacroInfo::findByHotKey(items, keyEventToText(key).text)) {
                InsertMacroPhrase(*match);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Voice chat: the voice side builds these out -------------------------------------------

void ChatDialog::SetUpVoice()
{
    if (m_voice || !m_room)
        return;
    m_voice = new ChatVoice(m_room, m_msgLib, this);
    m_voiceClient = &m_voice->client();
    m_voice->setChannelName(m_voiceChannelName);
    if (auto* button = qobject_cast<VoiceButton*>(btnVoice))
        m_voice->attachButton(button);
    connect(m_voice, &ChatVoice::signal_MembersChanged, this, &ChatDialog::ApplyVoiceRows);
    connect(m_voice, &ChatVoice::signal_QuitRoom, this, &ChatDialog::QuitRoom);
    m_voice->LoadVoiceDeviceInfo();
    m_voice->SyncVoiceServerInfo();
}

void ChatDialog::ApplyVoiceRows()
{
    if (!m_voice || !m_memberTree)
        return;
    const QString own = m_login ? jidToId(QString::fromStdString(m_login->jid)) : QString();
    for (ChatParticipantTreeChild* row : m_memberTree->memberRows()) {
        const VoiceMemberState* state = m_voice->members().find(jidToId(row->userId()));
        if (!state)
            continue;
        row->setInVoice(state->inVoice);
        row->voiceSession = int(state->session);
        row->setSpeakAbility(state->speakAbility);
        row->setHasInputDevice(state->hasInputDevice);
        if (state->userId == own) {
            row->setSelfMute(state->selfMute);
            row->setSelfDeaf(state->selfDeaf);
            row->refreshVolumes();
            row->refreshDevices();
        }
    }
    m_memberTree->sortItems(0, Qt::DescendingOrder);
    m_memberTree->updateVoiceSeparator();
    update();
}

void ChatDialog::slot_OnVoice()
{
    if (m_voice)
        m_voice->slot_OnVoice();
}

bool ChatDialog::IsVoiceChatRunning() const { return m_room && m_room->inVoiceChat(); }

bool ChatDialog::HasSpeakAbility() const { return m_myRow && m_myRow->speakAbility(); }

void ChatDialog::ShowVoiceSetting()
{
    if (m_voice)
        m_voice->ShowVoiceSetting();
}

void ChatDialog::SetVoiceButtonState(int state)
{
    if (unsigned(state) > 2)
        return;
    m_voiceButtonState = state;
    if (auto* button = qobject_cast<VoiceButton*>(btnVoice))
        button->SetVoiceState(state);
    if (m_room)
        m_room->SetVoiceButtonState(state);
}

void ChatDialog::PostVoiceInvitation(const std::list<QString>& ids)
{
    if (!m_voice)
        return;
    std::list<std::string> jids;
    for (const QString& id : ids)
        jids.push_back(id.toStdString());
    m_voice->PostVoiceInvitation(jids, m_voice->channelId(), QString());
}

void ChatDialog::EnablePushToTalk(bool pressed)
{
    if (m_voice)
        m_voice->EnablePushToTalk(pressed);
}

void ChatDialog::StopVoiceChat()
{
    m_closing = true;
    if (m_voice)
        m_voice->StopVoiceChat();
    QuitRoom();
}
