#include "diskfreespace.h"

#include "platform/os/diskspace.h"

#include <QDebug>

quint64 getDiskFreeSpace(const QString& folder)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto available = DiskSpace::availableBytes(path);
    if (!available) {
        qDebug() << "ERROR: Call to GetDiskFreeSpaceEx() failed.";
        return 0;
    }
    return *available;
}
