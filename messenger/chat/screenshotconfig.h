#pragma once

#include <QMetaType>
#include <QString>

// The settings of one screen capture. Saved files never go where the paths point: the file
// names are taken from them and the files are made in the member's capture store.
struct st_screen_shot_config
{
    bool saveImage = true;
    bool saveThumbnail = true;
    int imageFormat = 1;  // index of ChatPicture::formatName
    QString imagePath = QStringLiteral("C:\\HVCapture.jpg");
    QString thumbnailPath = QStringLiteral("C:\\HVCapture_thumnail.jpg");
    int quality = -1;
    int minWidth = 50;
    int minHeight = 50;
};

Q_DECLARE_METATYPE(st_screen_shot_config)
