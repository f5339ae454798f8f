#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Pictures a window is about to show, decoded on another thread before the window needs them:
// prepare() runs on that thread, picture() on the application's. A picture still queued when it
// is asked for is decoded by the asker; one being decoded is waited for. Pictures are PNG files
// (resources included), read as PNG without asking the image format plugins. Prepared pictures
// stay for the run; they are a window's few small ones.
class PreparedPictures
{
public:
    // Queues the pictures, then decodes them one after the other on the calling thread.
    static void prepare(const QStringList& paths);
    // The picture, decoded here unless it was prepared; a null image when it cannot be read.
    static QImage picture(const QString& path);
    // The size of a picture prepared already, else only its header read.
    static QSize size(const QString& path);
    // The decoding both sides use.
    static QImage read(const QString& path);
};
