#include "removefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool removeFolder(const QString& path, bool removeSelf)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
    QDir folder(path);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        QFile::remove(entry.absoluteFilePath());
    }
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            QFile::remove(entry.absoluteFilePath());
        else
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
    if (removeSelf)
        QDir().rmdir(path);
    return true;
}
