#include "fontwarmup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

std::unique_ptr<QThread> FontWarmUp::start(const QString& family)
{
    std::unique_ptr<QThread> thread(QThread::create([family] {
        QFontDatabase().families();
        QFontInfo(QFont(family, 10)).family();
    }));
    thread->start(QThread::LowPriority);
    return thread;
}
