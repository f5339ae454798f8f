#include "firstwindowwarmup.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>

std::unique_ptr<QThread> FirstWindowWarmUp::start(const QString& family, const QString& picture)
{
    std::unique_ptr<QThread> thread(QThread::create([family, picture] {
        QFontDatabase().families();
        QFontInfo(QFont(family, 10)).family();
        QImageReader(picture).read();
        QFileInfo(picture).lastModified();
    }));
    thread->start(QThread::LowPriority);
    return thread;
}
