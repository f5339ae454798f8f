#pragma once

#include "pendingimage.h"

#include <QObject>
#include <QString>

#include <vector>

class ChatDialog;
class QPixmap;
struct PreviewImageInfo;
class QChatMsgShowScroll;
class QPushButton;
class QTextEditInputMsg;

// The chat window's pictures to send: the capture and file buttons, the check of a picture file,
// the preview before sending, and the own picture message that uploads them.
class ChatPicturePart : public QObject
{
    Q_OBJECT

public:
    struct Widgets {
        QPushButton* capture = nullptr;
        QPushButton* file = nullptr;
        QTextEditInputMsg* box = nullptr;
        QChatMsgShowScroll* list = nullptr;
    };

    ChatPicturePart(ChatDialog& window, const Widgets& widgets);

    void applyStyles();
    void layout(int width, int height);

    // At most 20 MiB, readable, at most 3840 x 2160; a refusal is told in a message box.
    bool checkFile(const QString& path);
    void captureScreen();
    void sendLocalFile();
    void send(const QString& text, const std::vector<PendingImage>& images);

    // What the preview before sending shows: to the peer of a one-to-one room, to everyone in
    // a multi-user room under the title its header shows.
    static PreviewImageInfo sendingPreview(const ChatDialog& window, const QPixmap& picture);

private:
    // The preview of a picture about to be sent; true when the member sends it.
    bool previewToSend(QPixmap& picture, bool focus);

    ChatDialog& m_window;
    Widgets m_widgets;
};
