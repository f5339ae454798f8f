#pragma once

#include <QImage>
#include <QString>

#include <string>

// One picture (a screen capture or a picked file) waiting in the input box for the room's next
// picture message.
struct PendingImage
{
    std::string format;  // "jpg", "png", "bmp", ...
    QImage image;
    QImage thumbnail;    // null when the caller had none
    QString imagePath;
    QString thumbnailPath;
};
