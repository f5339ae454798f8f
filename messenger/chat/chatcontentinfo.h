#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <string>
#include <vector>

// One picture of a picture message.
struct ChatImageInfo
{
    std::string fileType;  // own picture: "jpg", "gif", "png" or "bmp"; received: empty
    QImage image;          // own picture: the picture; received: null
    QImage thumbnail;      // own picture: the picture 128 pixels wide; received: null
    QString path;          // own picture: the local file; received: the full picture's address
    QString thumbnailUrl;  // received: the thumbnail's address
};

// One message of a room's list. The window builds it and hands it to the message list, whose
// widget for it keeps it from then on.
struct ChatContentInfo
{
    enum Type { MyMsg = 0, OtherMsg = 1, SystemMsg = 2, MyImg = 3, OtherImg = 4 };

    int type = MyMsg;
    int roomIndex = -1;        // the room's index; -1 without one
    std::string senderId;      // empty for own messages
    QString text;              // the message (a system line: its text)
    int receivedFlag = 0;      // set by the window for received messages
    QString nickName;          // the sender's display name (own messages: the own nickname)
    bool withTime = false;     // the widget stamps the time when it is first laid out
    QString timeText;          // empty until stamped
    int receivedFlag2 = 0;     // set by the window for received messages
    QPixmap profileImage;      // the sender's picture, may be null
    std::string profileImageUrl;
    std::vector<ChatImageInfo> images;  // picture messages only
    QString aboutId;                     // a system line naming a member: whom
    QString aboutText;                   // and the line with "%1" for the name
};
