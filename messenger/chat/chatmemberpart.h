#pragma once

#include "chatroom.h"

#include <QObject>

class ChatDialog;
class ChatParticipantTree;
class ChatParticipantTreeChild;
class ChatVoice;
class ImageButtonCustom;
class QSplitterEx;

// The chat window's member list: the rows of the room's members (the user's own first made and
// always kept) over the message list, the toggle that shows them with the count of people, and
// what the room's voice chat knows of each member on its row.
class ChatMemberPart : public QObject
{
    Q_OBJECT

public:
    struct Widgets {
        QSplitterEx* splitter = nullptr;
        ChatParticipantTree* tree = nullptr;
        ImageButtonCustom* toggle = nullptr;
    };

    ChatMemberPart(ChatDialog& window, const Widgets& widgets);

    void applyStyles();
    void layout();
    void addMyRow();
    ChatParticipantTreeChild* myRow() const { return m_myRow; }
    void showList(bool show);
    // The count of people on the toggle as the window opens, before the room is started.
    void showStartCount(int people);
    // Rows of members gone go, rows of new members come; the own row stays.
    void refresh(const ChatMembers& members);
    void applyVoice(const ChatVoice& voice);

private:
    ChatDialog& m_window;
    Widgets m_widgets;
    ChatParticipantTreeChild* m_myRow = nullptr;
};
