#include "leftoverpages.h"

#include "platform/os/webpageopener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                                | QFileDevice::WriteUser | QFileDevice::ExeUser;

bool isOurs(const QFileInfo& entry)
{
    return !entry.isSymLink() && entry.ownerId() == ::getuid();
}

int removePages(const QString& folder)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (isOurs(entry) && entry.isFile() && name.startsWith(QLatin1String(WebPageOpener::kPagePrefix))
            && name.endsWith(QLatin1String(".html")) && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace

QString LeftoverPages::base()
{
    return WebPageOpener::pagesBase();
}

int LeftoverPages::remove(const QString& base)
{
    int removed = 0;
    QDir dir(base);
    const QFileInfoList folders = dir.entryInfoList({QLatin1String(WebPageOpener::kFolderPrefix) + QStringLiteral("??????")},
                                                    QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (!isOurs(folder) || !folder.isDir() || folder.permissions() != kOwnerOnly)
            continue;
        removed += removePages(folder.filePath());
        // Fails, as it should, while anything else is left in it.
        dir.rmdir(folder.fileName());
    }
    if (removed > 0)
        qWarning("LeftoverPages   %d forwarding pages an earlier run left behind were removed", removed);
    return removed;
}
