#pragma once

#include "emoticonitem.h"
#include "macroinfo.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <vector>

class ChatDialog;
class QKeyEvent;
class QPainter;
class QPushButton;
class QTextEditInputMsg;
class QWidget;

// The chat window's input: the box, the SEND button, the emoticon picker and the pictures it
// inserts, and the short messages (the box's menu, their popup and their hot keys).
class ChatInputPart : public QObject
{
    Q_OBJECT

public:
    struct Widgets {
        QTextEditInputMsg* box = nullptr;
        QPushButton* send = nullptr;
        QPushButton* emoticon = nullptr;
    };

    ChatInputPart(ChatDialog& window, const Widgets& widgets);

    void applyStyles();
    void layout(int width, int height);
    // The white frame round the box.
    void paintFrame(QPainter& painter) const;

    // Sends the typed text to the room; emoticon texts become the catalogue's full texts.
    void send();

    void insertEmoticon(const EmoticonItem& item);
    // The box's plain text with every inserted emoticon picture written as its trigger text.
    QString plainText() const;
    // Drops the inserted emoticons whose pictures have left the box.
    void pruneEmoticons();
    const std::vector<EmoticonItem>& emoticons() const { return m_emoticons; }
    void showEmoticonPicker();

    // The box's right-click menu at pos (the box's coordinates).
    void showMenu(QPoint pos);
    void insertMacroPhrase(const MacroInfo& info);
    // A key pressed in the box that is a short message's hot key inserts its phrase; true when
    // the key is taken.
    bool takeHotKey(QKeyEvent* key);

private:
    void showMacroPopup(QPoint pos);
    static std::vector<MacroInfo> macroItems();

    ChatDialog& m_window;
    Widgets m_widgets;
    std::vector<EmoticonItem> m_emoticons;
    QPointer<QWidget> m_emoticonDlg;
    QPointer<QWidget> m_macroDlg;
};
