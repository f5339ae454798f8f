#pragma once

#include "pendingimage.h"

#include <QPixmap>
#include <QTextEdit>

#include <vector>

class ChatDialog;
class QPushButton;

// The box a chat window's next message is typed in. Return or Enter sends (Shift inserts a
// line), the send button is enabled only while there is text, the text is kept to its maximum
// length, Ctrl+C copies the whole text with emoticon pictures written as their texts, and the
// pictures waiting for the room's next picture message are kept here.
class QTextEditInputMsg : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int defaultMaxLength = 500;

    QTextEditInputMsg(ChatDialog* owner, QPushButton* sendButton);
    ~QTextEditInputMsg() override;

    // -1: unlimited.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

    // The thumbnail may be null.
    void addPendingImage(const QPixmap* thumbnail, const QPixmap& image, const QString& thumbnailPath,
                         const QString& imagePath, const std::string& format);
    std::vector<PendingImage> pendingImages() const { return m_pending; }
    // What Ctrl+C does: the whole text, emoticons as their texts, onto the clipboard.
    void copyText() const;
    // The clipboard's text at the cursor, as plain text.
    void pastePlainText();
    void clearPendingImages() { m_pending.clear(); }

public slots:
    void slot_textChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<PendingImage> m_pending;
    QPushButton* m_sendButton;
    ChatDialog* m_owner;
    int m_maxLength = defaultMaxLength;
};
