#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <string>

class ChatDialog;
class QChatMsgShowScroll;
class QTextEditInputMsg;

// The chat window's message list: each line of the room becomes its message widget, another
// member's line also the incoming notice (toast, sound, flashing) the member's options ask for.
class ChatMessagePart : public QObject
{
    Q_OBJECT

public:
    ChatMessagePart(ChatDialog& window, QChatMsgShowScroll* list, QTextEditInputMsg* input);

    // The room's line at index.
    void showLine(int index);
    // A system line straight into the list, for a window without a room.
    void addSystemLine(const QString& text);

private:
    void notifyIncoming(QPixmap picture, const QString& senderName, const QString& text);
    std::string pictureAddressOf(const QString& jid) const;

    ChatDialog& m_window;
    QChatMsgShowScroll* m_list;
    QTextEditInputMsg* m_input;
};
