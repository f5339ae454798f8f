#include "chatdialog.h"

#include "chatheaderpart.h"
#include "chatinputpart.h"
#include "chatinvitepart.h"
#include "chatmanager.h"
#include "chatmemberpart.h"
#include "chatmessagepart.h"
#include "chatparticipanttree.h"
#include "chatparticipanttreechild.h"
#include "chatpicturepart.h"
#include "chatusagelog.h"
#include "chatvoice.h"
#include "chatvoicepart.h"
#include "macroeditor.h"
#include "qchatmsgshowscroll.h"
#include "qtexteditinputmsg.h"

#include "messenger/core/displaytext.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/voice/voicebutton.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qnotifymanager.h"
#include "messenger/widgets/qsplitterex.h"
#include "messenger/widgets/windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSizeGrip>
#include <QSlider>

using HV::MessengerUI::CSS;

ChatDialog::ChatDialog(ChatRoom* room, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      CMoveWidget(this),
      m_sizeGrip(new QSizeGrip(this)),
      m_room(room),
      m_msgLib(room ? room->bridge() : nullptr),
      m_login(m_msgLib ? m_msgLib->GetLoginInfo() : nullptr),
      m_peer(room ? room->peer() : ChatMemberInfo())
{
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

// ---- The form and its parts -----------------------------------------------------------------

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
    CreateWidgets();
    CreateParts();
    SetButtonStyles();
    ConnectSignals();
    UpdateLayout();
    m_members->addMyRow();
    ShowMemberList(false);
    PlaceWindow();
    StartRoom();
    m_invite->inviteInitialMembers();
    show();
}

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
    for (QWidget* w : std::initializer_list<QWidget*>{slOpacity, btnMax, btnMin, btnExit, btnVoice, btnMenu,
                                                      btnEmoticon, btnSend, btnCapture, btnFile})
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

void ChatDialog::CreateParts()
{
    m_header = new ChatHeaderPart(*this, {slOpacity, btnMax, btnMin, btnExit, btnMenu});
    m_members = new ChatMemberPart(*this, {m_splitter, m_memberTree, m_memberToggle});
    m_messages = new ChatMessagePart(*this, m_messageList, m_inputBox);
    m_input = new ChatInputPart(*this, {m_inputBox, btnSend, btnEmoticon});
    m_pictures = new ChatPicturePart(*this, {btnCapture, btnFile, m_inputBox, m_messageList});
    m_voice = new ChatVoicePart(*this, btnVoice);
    m_invite = new ChatInvitePart(*this);
}

void ChatDialog::SetButtonStyles()
{
    m_members->applyStyles();
    m_header->applyStyles();
    m_pictures->applyStyles();
    m_input->applyStyles();
    SetVoiceButtonState(0);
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
    // Resizes before the parts are made are laid out once they are.
    if (!m_invite)
        return;
    const int w = width();
    const int h = height();
    m_header->layout(w);
    m_voice->layout(w);
    m_input->layout(w, h);
    m_pictures->layout(w, h);
    m_members->layout();
    const QSize grip = m_sizeGrip->size();
    m_sizeGrip->move(w - 4 - grip.width() + 1, h - 4 - grip.height() + 1);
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

// ---- The room -------------------------------------------------------------------------------

void ChatDialog::StartRoom()
{
    m_members->showStartCount(int(GetMembers().size()) + 1);
    if (!m_room)
        return;
    // Lines the room holds already (the one that opened it) are shown first.
    for (int i = 0; i < int(m_room->lines().size()); ++i)
        ShowLine(i);
    ConnectRoom();
    m_room->Start();
    SetUpVoice();
    m_messageList->setRoomIndex(m_room->roomIndex());
    RoomChanged();
    ShowPeerAtStart();
}

void ChatDialog::ConnectRoom()
{
    connect(m_room, &ChatRoom::signal_LineAdded, m_messages, &ChatMessagePart::lineAdded);
    connect(m_room, &ChatRoom::signal_Changed, this, &ChatDialog::RoomChanged);
    connect(m_room, &ChatRoom::signal_MemberRenamed, m_messageList, &QChatMsgShowScroll::renameMember);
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
}

void ChatDialog::SetUpVoice()
{
    int index = m_room->roomIndex();
    QString channelName;
    if (m_msgLib && index != -1)
        channelName = QString::fromStdString(m_msgLib->GetChatRoomInfo(index).roomName);
    ChatVoice* voice = m_voice->setUp(channelName);
    if (!voice)
        return;
    connect(voice, &ChatVoice::signal_MembersChanged, this, &ChatDialog::ApplyVoiceRows);
    connect(voice, &ChatVoice::signal_QuitRoom, this, &ChatDialog::QuitRoom);
    voice->SyncVoiceServerInfo();
}

void ChatDialog::ShowPeerAtStart()
{
    if (GetRoomType() != ChatRoom::Single || !m_msgLib)
        return;
    const HV::Messenger::FriendMap friends = m_msgLib->GetFriends();
    const auto found = friends.find(m_peer.jid.toStdString());
    if (found != friends.end() && found->second.relation == HV::Messenger::RELATION_FRIEND)
        ShowPeerPresence(true, QString::fromStdWString(found->second.nickName), found->second.presence);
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
    m_members->refresh(GetMembers());
    update();
}

QString ChatDialog::GetRoomKey() const { return m_room ? m_room->key() : QString(); }

QString ChatDialog::GetRoomName() const
{
    return GetRoomType() == ChatRoom::Single && m_invite ? m_invite->singleRoomName() : GetRoomKey();
}

int ChatDialog::GetRoomType() const { return m_room ? m_room->roomType() : ChatRoom::Single; }

ChatMembers ChatDialog::GetMembers() const { return m_room ? m_room->members() : ChatMembers(); }

QString ChatDialog::GetTitleText() const { return m_header ? m_header->titleText() : QString(); }

// ---- Conversation ---------------------------------------------------------------------------

void ChatDialog::slot_SendMsg() { m_input->send(); }

void ChatDialog::ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text)
{
    if (text.empty() || !m_room)
        return;
    m_room->ReceiveMessage(sender, text);
}

void ChatDialog::ShowLine(int index) { m_messages->showLine(index); }

void ChatDialog::AddSystemMessage(QString text)
{
    if (text.isEmpty())
        return;
    if (m_room)
        m_room->AddSystemLine(text);
    else
        m_messages->addSystemLine(text);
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

// ---- Invitations ----------------------------------------------------------------------------

void ChatDialog::InviteUserIds(const std::list<std::string>& ids) { m_invite->inviteUserIds(ids); }

void ChatDialog::InviteUsers(std::list<QString> ids, const QString& formerRoomName)
{
    m_invite->inviteUsers(std::move(ids), formerRoomName);
}

void ChatDialog::ChangeToMultiChat(MultiChatRequest& request) { m_invite->changeToMultiChat(request); }

void ChatDialog::dropEvent(QDropEvent* event) { m_invite->dropFriends(event); }

void ChatDialog::dragEnterEvent(QDragEnterEvent* event) { ChatInvitePart::acceptDrag(event, this); }

// ---- Window ---------------------------------------------------------------------------------

void ChatDialog::SetAlwaysOnTop(bool on) { m_header->setAlwaysOnTop(on); }

void ChatDialog::ShowMemberList(bool show)
{
    if (m_members)
        m_members->showList(show);
}

void ChatDialog::slot_OnMenu()
{
    QMenu menu(this);
    menu.setStyleSheet(CSS::Instance()->getMenuStyle("chat_menu"));
    QFont f = font();
    f.setPixelSize(12);
    menu.setFont(f);
    QAction* top = menu.addAction(tr("Always on top"));
    if (m_header->alwaysOnTop())
        top->setIcon(QIcon(getIconImagePath() + QStringLiteral("ic_check.png")));
    QAction* invite = menu.addAction(tr("Chat invitation"));
    QAction* macros = menu.addAction(QCoreApplication::translate("InputBoxMenu", "Edit short messages..."));
    QAction* chosen = menu.exec(mapToGlobal(QPoint(width() - 71, 63)));
    if (chosen == top) {
        m_header->toggleAlwaysOnTop();
    } else if (chosen == invite) {
        m_invite->inviteFromMenu();
    } else if (chosen == macros) {
        sendChatUsageLog("chatroom.menu.macro");
        MacroEditor::edit(this);
    }
}

void ChatDialog::slot_OnMax() { m_header->toggleMaximized(); }

void ChatDialog::slot_OnMin() { showMinimized(); }

void ChatDialog::slot_changeOpacity(int nValue) { m_header->changeOpacity(nValue); }

void ChatDialog::slot_SelectNotify(int nRoomIndex)
{
    if (nRoomIndex != GetRoomIndex())
        return;
    showNormal();
    raise();
    activateWindow();
}

void ChatDialog::paintEvent(QPaintEvent* event)
{
    if (m_header) {
        QPainter painter(this);
        m_header->paint(painter);
        m_input->paintFrame(painter);
    }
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
        m_header->toggleMaximized();
}

void ChatDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog never closes or accepts on a key.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

bool ChatDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_closing)
        return false;
    if (watched == m_inputBox && event->type() == QEvent::KeyPress && m_input &&
        m_input->takeHotKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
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
    // The voice side leaves its channel here and quits the room once it has.
    m_voice->leaveForClose();
}

void ChatDialog::QuitRoom()
{
    if (m_quit)
        return;
    m_quit = true;
    sendChatUsageLog("chatroom.quit");
    if (m_room)
        m_room->Close();
    done(1);
}

void ChatDialog::done(int r)
{
    emit signal_OnClose(GetRoomKey());
    QDialog::done(r);
}

// ---- Pictures -------------------------------------------------------------------------------

bool ChatDialog::CheckImageFile(const QString& path) { return m_pictures->checkFile(path); }

void ChatDialog::slot_StartScreenShot() { m_pictures->captureScreen(); }

void ChatDialog::slot_StartLocalImageSend() { m_pictures->sendLocalFile(); }

void ChatDialog::SendImages(const QString& text, const std::vector<PendingImage>& images)
{
    m_pictures->send(text, images);
}

void ChatDialog::ShowReceivedImages(const ChatMemberInfo& sender, const std::vector<std::wstring>& addresses)
{
    if (m_room)
        m_room->ReceiveImages(sender, addresses);
}

// ---- Emoticons and short messages -----------------------------------------------------------

void ChatDialog::slot_ShowEmoticonSelectorDlg() { m_input->showEmoticonPicker(); }

void ChatDialog::InsertEmoticon(const EmoticonItem& item)
{
    if (m_input)
        m_input->insertEmoticon(item);
}

QString ChatDialog::InputPlainText() const { return m_input ? m_input->plainText() : QString(); }

void ChatDialog::PruneEmoticonList()
{
    if (m_input)
        m_input->pruneEmoticons();
}

const std::vector<EmoticonItem>& ChatDialog::InsertedEmoticons() const { return m_input->emoticons(); }

void ChatDialog::slot_OnShowMacroDlg(QPoint pos) { m_input->showMenu(pos); }

void ChatDialog::slot_ClickMacroItem(MacroInfo& info) { m_input->insertMacroPhrase(info); }

// ---- Voice chat -----------------------------------------------------------------------------

void ChatDialog::ApplyVoiceRows()
{
    if (ChatVoice* voice = m_voice->voice()) {
        m_members->applyVoice(*voice);
        update();
    }
}

void ChatDialog::slot_OnVoice() { m_voice->onButton(); }

bool ChatDialog::IsVoiceChatRunning() const { return m_room && m_room->inVoiceChat(); }

bool ChatDialog::HasSpeakAbility() const
{
    const ChatParticipantTreeChild* own = m_members ? m_members->myRow() : nullptr;
    return own && own->speakAbility();
}

VoiceClient* ChatDialog::GetVoiceClient() const { return m_voice ? m_voice->client() : nullptr; }

ChatVoice* ChatDialog::voice() const { return m_voice ? m_voice->voice() : nullptr; }

int ChatDialog::GetVoiceButtonState() const { return m_voice ? m_voice->buttonState() : 0; }

void ChatDialog::ShowVoiceSetting() { m_voice->showSetting(); }

void ChatDialog::SetVoiceButtonState(int state) { m_voice->setButtonState(state); }

void ChatDialog::PostVoiceInvitation(const std::list<QString>& ids) { m_voice->postInvitation(ids); }

void ChatDialog::EnablePushToTalk(bool pressed) { m_voice->enablePushToTalk(pressed); }

void ChatDialog::StopVoiceChat()
{
    m_closing = true;
    m_voice->stop();
    QuitRoom();
}
