#include "diskspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString nearestExistingFolder(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return QString();
        info = QFileInfo(parent);
    }
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

} // namespace

std::optional<quint64> DiskSpace::availableBytes(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString folder = nearestExistingFolder(path);
    if (folder.isEmpty())
        return std::nullopt;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    const qint64 available = storage.bytesAvailable();
    if (available < 0)
        return std::nullopt;
    return static_cast<quint64>(available);
}

quint64 DiskSpace::folderSize(const QString& path)
{
    const QFileInfo root(path);
    if (!root.isDir() || root.isSymLink())
        return 0;
    quint64 total = 0;
    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList entries = QDir(path).entryInfoList(filters, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            total += folderSize(entry.absoluteFilePath());
        else if (entry.isFile())
            total += static_cast<quint64>(entry.size());
    }
    return total;
}
