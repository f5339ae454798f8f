#include "updaterfolder.h"

#include "updaterfiles.h"

#include "platform/os/windowsname.h"

#include <QDir>
#include <QFileInfo>

UpdaterFolder::Verdict UpdaterFolder::judge(const QString& folder)
{
    if (folder.isEmpty())
        return Verdict::Unknown;
    const QFileInfo info(folder);
    if (!folder.startsWith(QLatin1Char('/')) || !folder.endsWith(QLatin1Char('/')) || !info.isDir())
        return Verdict::NotAFolder;
    // The root by any way of writing it, or through a link.
    if (QDir::cleanPath(folder) == QDir::rootPath() || info.canonicalFilePath() == QDir::rootPath())
        return Verdict::FilesystemRoot;
    if (!QFileInfo(folder + UpdaterFiles::kClientProgram).isFile())
        return Verdict::WithoutClient;
    if (!QFileInfo(folder + localProgramName(UpdaterFiles::kSelfProgram)).isFile())
        return Verdict::WithoutUpdater;
    return Verdict::Own;
}

QString UpdaterFolder::why(Verdict verdict, const QString& folder)
{
    switch (verdict) {
    case Verdict::Own:
        return QStringLiteral("%1 is the updater's folder").arg(folder);
    case Verdict::Unknown:
        return QStringLiteral("the program's folder cannot be known (the kernel names no folder for it)");
    case Verdict::NotAFolder:
        return QStringLiteral("the program's folder \"%1\" is no folder").arg(folder);
    case Verdict::FilesystemRoot:
        return QStringLiteral("the program's folder \"%1\" is the filesystem root").arg(folder);
    case Verdict::WithoutClient:
        return QStringLiteral("the program's folder \"%1\" holds no client program \"%2\"")
            .arg(folder, UpdaterFiles::kClientProgram);
    case Verdict::WithoutUpdater:
        return QStringLiteral("the program's folder \"%1\" holds no updater program \"%2\"")
            .arg(folder, localProgramName(UpdaterFiles::kSelfProgram));
    }
    return QString();
}

QStringList UpdaterFolder::workFolders(const QString& folder)
{
    QStringList found;
    if (judge(folder) != Verdict::Own)
        return found;
    for (const QString& name : UpdaterFiles::kWorkFolders) {
        const QFileInfo work(folder + name);
        if (work.isDir() && !work.isSymLink())
            found << work.filePath();
    }
    return found;
}
