#pragma once

#include "chatmemberinfo.h"
#include "chatroom.h"
#include "emoticonitem.h"
#include "macroinfo.h"
#include "multichatrequest.h"
#include "pendingimage.h"

#include "messenger/widgets/cmovewidget.h"
#include "messenger/widgets/qnotifywidget.h"
#include "messenger/widgets/quietclosable.h"
#include "platform/messengerlib/messengertypes.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <list>
#include <string>
#include <vector>

class ChatHeaderPart;
class ChatInputPart;
class ChatInvitePart;
class ChatMemberPart;
class ChatMessagePart;
class ChatParticipantTree;
class ChatPicturePart;
class ChatVoice;
class ChatVoicePart;
class ImageButtonCustom;
class QChatMsgShowScroll;
class QPushButton;
class QSizeGrip;
class QSlider;
class QSplitterEx;
class QTextEditInputMsg;
class VoiceButton;
class VoiceClient;

namespace HV::MessengerUI {
class HVMsgLibInterface;
}

// The window of one chat room, one-to-one or multi-user: a dark header with the title and the
// window buttons, the member list over the message list, and the input frame with the emoticon,
// capture, file and SEND buttons. The window draws a ChatRoom, which ChatManager files under its
// key and routes the room's events to; the window follows the room through its signals.
// The window builds its widgets and wires its parts, one job each: the header (ChatHeaderPart),
// the member list (ChatMemberPart), the message list (ChatMessagePart), the input
// (ChatInputPart), the pictures to send (ChatPicturePart), the voice (ChatVoicePart) and the
// invitations (ChatInvitePart).
class ChatDialog : public QDialog, public CMoveWidget, public QNotifyWidget, public QuietClosable
{
    Q_OBJECT

public:
    static constexpr int minWidth = 330;
    static constexpr int minHeight = 470;

    // The window of the room (which it does not own); the room's session is opened when it is
    // not yet. The window is shown.
    explicit ChatDialog(ChatRoom* room, QWidget* parent = nullptr);
    ~ChatDialog() override;

    // What the registry calls for every room it opens: a window of its own, deleted when it
    // closes, shown minimised. Installed by InstallWindowOpener.
    static ChatDialog* OpenWindow(ChatRoom* room);
    static void InstallWindowOpener();
    // A chat the member opened (a double click, "Send Message"): its window comes up normal and
    // in front, where a chat opened by an arriving message waits minimised.
    static ChatDialog* ShowChat(ChatRoom* room);
    // The open window of the room, null when it has none.
    static ChatDialog* windowOf(const ChatRoom* room);

    ChatRoom* room() const { return m_room; }
    // The room's bridge and the user's sign-in, null without a room or a sign-in.
    HV::MessengerUI::HVMsgLibInterface* bridge() const { return m_msgLib; }
    HV::Messenger::LoginInfo* login() const { return m_login; }

    // ---- The room ----------------------------------------------------------------------------
    QString GetRoomName() const;
    // The room name of a multi-user room, the peer's jid of a one-to-one room.
    QString GetRoomKey() const;
    int GetRoomType() const;
    int GetRoomIndex() const { return m_room ? m_room->roomIndex() : -1; }
    const ChatMemberInfo& GetPeer() const { return m_peer; }
    ChatMembers GetMembers() const;

    // Another member's text: its line in the message list and the incoming notice.
    void ReceiveMessage(const ChatMemberInfo& sender, const std::wstring& text);
    // A system line; an empty text adds nothing.
    void AddSystemMessage(QString text);
    // The peer's presence: the offline line and the input limit, 200 characters while the peer
    // is offline, else 500.
    void ShowPeerPresence(bool atStart, QString nickname, int presence);
    void AddMember(const ChatMemberInfo& member);
    void AddMembers(ChatMembers& added);
    void RemoveMember(QString jid);
    // Turns a one-to-one window into a multi-user room (the window stays, its key changes).
    void ChangeToMultiChat(MultiChatRequest& request);
    // Invites members (the listed ones are skipped); formerRoomName is the one-to-one room a
    // multi-user room grew from, else empty.
    void InviteUsers(std::list<QString> ids, const QString& formerRoomName);
    void InviteUserIds(const std::list<std::string>& ids);
    // The title painted in the header (without the " %1 others" of a multi-user room).
    QString GetTitleText() const;

    // ---- The window ------------------------------------------------------------------------
    void SetAlwaysOnTop(bool on);
    void ShowMemberList(bool show);

    // ---- Pictures --------------------------------------------------------------------------
    // A picture file the room may send: at most 20 MiB, readable, at most 3840 x 2160. A refusal
    // is told in a message box.
    bool CheckImageFile(const QString& path);
    // The own picture message of the pictures, which uploads and announces them.
    void SendImages(const QString& text, const std::vector<PendingImage>& images);
    // Pictures another member sent: addresses in pairs (picture, thumbnail).
    void ShowReceivedImages(const ChatMemberInfo& sender, const std::vector<std::wstring>& addresses);

    // ---- Emoticons and macro phrases -------------------------------------------------------
    void InsertEmoticon(const EmoticonItem& item);
    // The input's plain text with every inserted emoticon picture written as its trigger text.
    QString InputPlainText() const;
    // Drops the inserted emoticons whose pictures have left the input box.
    void PruneEmoticonList();
    const std::vector<EmoticonItem>& InsertedEmoticons() const;

    // ---- Voice chat (the voice side fills these in) ----------------------------------------
    bool IsVoiceChatRunning() const;
    VoiceClient* GetVoiceClient() const;
    bool HasSpeakAbility() const;
    void ShowVoiceSetting();
    int GetVoiceButtonState() const;
    void SetVoiceButtonState(int state);
    void PostVoiceInvitation(const std::list<QString>& ids);
    void EnablePushToTalk(bool pressed);
    // Ends the window without asking (the messenger closes every popup).
    void StopVoiceChat() override;
    ChatVoice* voice() const;

    // ---- Parts for the tests and the screenshots ------------------------------------------
    QChatMsgShowScroll* messageList() const { return m_messageList; }
    QTextEditInputMsg* inputBox() const { return m_inputBox; }
    ChatParticipantTree* memberTree() const { return m_memberTree; }
    ImageButtonCustom* memberToggle() const { return m_memberToggle; }
    QPushButton* sendButton() const { return btnSend; }

signals:
    void signal_OnClose(QString targetJid);
    void signal_AddMember(ChatMembers members);

public slots:
    void slot_OnExit();
    void slot_OnMax();
    void slot_OnMin();
    void slot_changeOpacity(int nValue);
    void slot_SendMsg();
    void slot_OnMenu();
    void slot_ShowEmoticonSelectorDlg();
    void slot_StartScreenShot();
    void slot_StartLocalImageSend();
    void slot_SelectNotify(int nRoomIndex);
    void slot_OnVoice();
    void slot_OnShowMacroDlg(QPoint pos);
    void slot_ClickMacroItem(MacroInfo& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void done(int r) override;

private:
    void BuildForm();
    void InitDialog();
    void CreateWidgets();
    void CreateParts();
    void SetButtonStyles();
    void ConnectSignals();
    void UpdateLayout();
    void PlaceWindow();
    void StartRoom();
    void ConnectRoom();
    void SetUpVoice();
    void ShowPeerAtStart();
    void QuitRoom();
    void ShowLine(int index);
    void RoomChanged();
    void RoomTypeChanged();
    // The member rows show what the room's voice chat knows of each member.
    void ApplyVoiceRows();

    // The form's widgets; the parts drive them.
    QSlider* slOpacity = nullptr;
    QPushButton* btnMax = nullptr;
    QPushButton* btnMin = nullptr;
    QPushButton* btnExit = nullptr;
    VoiceButton* btnVoice = nullptr;
    QPushButton* btnMenu = nullptr;
    QPushButton* btnEmoticon = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnCapture = nullptr;
    QPushButton* btnFile = nullptr;
    QSizeGrip* m_sizeGrip = nullptr;
    QSplitterEx* m_splitter = nullptr;
    QChatMsgShowScroll* m_messageList = nullptr;
    QTextEditInputMsg* m_inputBox = nullptr;
    ChatParticipantTree* m_memberTree = nullptr;
    ImageButtonCustom* m_memberToggle = nullptr;

    // The parts, made after every widget so that they outlive them.
    ChatHeaderPart* m_header = nullptr;
    ChatMemberPart* m_members = nullptr;
    ChatMessagePart* m_messages = nullptr;
    ChatInputPart* m_input = nullptr;
    ChatPicturePart* m_pictures = nullptr;
    ChatVoicePart* m_voice = nullptr;
    ChatInvitePart* m_invite = nullptr;

    // The room: session, members, conversation; the registry's.
    QPointer<ChatRoom> m_room;
    HV::MessengerUI::HVMsgLibInterface* m_msgLib = nullptr;
    HV::Messenger::LoginInfo* m_login = nullptr;
    ChatMemberInfo m_peer;
    bool m_movable = true;
    bool m_closing = false;
    bool m_quit = false;
};
