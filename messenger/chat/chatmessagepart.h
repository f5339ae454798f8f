#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include "chatcontentinfo.h"
#include "chatroom.h"

#include "platform/messengerlib/messengertypes.h"

#include <memory>
#include <string>

class ChatDialog;
class QChatMsgShowScroll;
class QTextEditInputMsg;

// The chat window's message list: each line of the room becomes its message widget, another
// member's line also the incoming notice (toast, sound, flashing) the member's options ask for.
// Lines that come faster than they are shown are shown together: the first of a turn of the
// event loop at once, the others of that turn when it ends, in one layout of the list, with one
// notice for the newest, and no more of them made than the list keeps.
class ChatMessagePart : public QObject
{
    Q_OBJECT

public:
    ChatMessagePart(ChatDialog& window, QChatMsgShowScroll* list, QTextEditInputMsg* input);

    // The room's line at index, at once.
    void showLine(int index);
    // The room added a line (its newest).
    void lineAdded();
    // A system line straight into the list, for a window without a room.
    void addSystemLine(const QString& text);

private:
    std::unique_ptr<ChatContentInfo> contentOf(const ChatLine& line, const HV::Messenger::FriendMap* friends) const;
    void showPending();
    void notifyIncoming(QPixmap picture, const QString& senderName, const QString& text);
    const HV::Messenger::FriendMap* friends() const;

    ChatDialog& m_window;
    QChatMsgShowScroll* m_list;
    QTextEditInputMsg* m_input;
    // Lines added in this turn after its first, the room's newest; and whether the end of the
    // turn is awaited.
    std::size_t m_pending = 0;
    bool m_turnStarted = false;
};
