#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// One queued transfer of the file transfer manager.
struct HttpFileJob
{
    enum Kind { Upload = 0, Download = 1 };

    int kind = Upload;
    QString url;
    QString path;
    QImage image;
    QString format = QStringLiteral("jpg");
    QByteArray data;  // a finished download's bytes
    int width = -1;
    int height = -1;
    bool json = false;
    bool failed = false;
};
