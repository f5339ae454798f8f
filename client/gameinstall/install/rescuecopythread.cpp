#include "rescuecopythread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RescueCopyThread::RescueCopyThread(const QString& source, const QString& destination)
    : m_source(source)
    , m_destination(destination)
{
}

RescueCopyThread::~RescueCopyThread()
{
    cancel();
    wait();
}

void RescueCopyThread::run() { copyRecursively(m_source, m_destination); }

bool RescueCopyThread::copyRecursively(const QString& source, const QString& destination)
{
    if (m_cancel.load())
        return false;
    const QFileInfo info(source);
    if (info.isDir() && !info.isSymLink()) {
        if (!QFileInfo::exists(destination)) {
            const QFileInfo target(destination);
            if (!QDir(target.absolutePath()).mkdir(target.fileName()))
                return false;
        }
        const QStringList entries = QDir(source).entryList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& name : entries) {
            if (!copyRecursively(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }
    if (info.isSymLink())
        return true; // a link could lead the copy outside the installation
    QFile::copy(source, destination);
    return true;
}
