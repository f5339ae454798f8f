#pragma once

#include <QPixmap>
#include <QString>

// What the preview dialog shows: whose picture (the title), the mode (0 send, else save), the
// picture and its format name. A picture sent into a multi-user room goes to everyone there:
// its name is then the room's title.
struct PreviewImageInfo
{
    PreviewImageInfo() = default;
    PreviewImageInfo(const QString& name_, int mode_, const QPixmap* picture_, const QString& format_)
        : name(name_), mode(mode_), picture(picture_ ? *picture_ : QPixmap()), format(format_)
    {
    }

    QString name;
    int mode = 0;
    QPixmap picture;
    QString format;
    bool toRoom = false;
};
