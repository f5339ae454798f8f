#include "gamedeletion.h"

#include "gameshortcut.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gameinstall/install/removefolder.h"
#include "platform/os/desktopshortcut.h"
#include "platform/os/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString resolvedFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : QString();
}

} // namespace

bool GameDeletion::isDeletableFolder(const QString& folder, const QStringList& libraryFolders, QString* resolved)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isSymLink() || !info.isDir())
        return false;
    const QString real = info.canonicalFilePath();
    if (real.isEmpty())
        return false;
    for (const QString& library : libraryFolders) {
        const QString root = resolvedFolder(QDir::cleanPath(QString(library).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        if (root.isEmpty() || root == QLatin1String("/"))
            continue;
        if (real.startsWith(root + QLatin1Char('/')) && real.size() > root.size() + 1) {
            if (resolved)
                *resolved = real;
            return true;
        }
    }
    return false;
}

GameDeletion::Plan GameDeletion::plan(const QString& gameCode, const QStringList& libraryFolders, const QString& gameName)
{
    Plan plan;
    plan.gameCode = gameCode;
    plan.registryKey = InstalledGames::registryKey(gameCode);
    if (plan.registryKey.isEmpty())
        return plan;
    QString resolved;
    if (isDeletableFolder(InstalledGames::gamePath(gameCode), libraryFolders, &resolved))
        plan.folder = resolved;
    const QString uninstallKey = gameName.isEmpty() ? QString() : ProcessController::uninstallKey(gameName);
    if (!uninstallKey.isEmpty())
        plan.extraKeys << uninstallKey;
    const QString manifest = GameManifest::path(gameCode);
    if (!manifest.isEmpty() && QFileInfo(manifest).isFile())
        plan.files << manifest;
    plan.files << shortcutFiles(gameCode, gameName,
                                {quarn::os::DesktopShortcut::desktopFolder(), quarn::os::DesktopShortcut::applicationsFolder()});
    return plan;
}

QStringList GameDeletion::shortcutFiles(const QString& gameCode, const QString& gameName, const QStringList& folders)
{
    QStringList files;
    const QString safe = quarn::os::DesktopShortcut::safeFileName((gameName.isEmpty() ? gameCode : gameName) + nameSuffix);
    if (safe.isEmpty())
        return files;
    const QByteArray target = GameShortcut::target(gameCode).toUtf8();
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).absoluteFilePath(safe + QStringLiteral(".desktop"));
        const QFileInfo info(path);
        if (!info.isFile() || info.isSymLink())
            continue;
        QFile file(path);
        // A launcher entry is a few hundred bytes; anything much larger is not ours.
        if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
            continue;
        const QByteArray content = file.readAll();
        const int at = content.indexOf(target);
        const int end = at + target.size();
        // "run/1" must not match the shortcut of game 12.
        if (at >= 0 && (end >= content.size() || !QChar::isDigit(static_cast<uchar>(content.at(end)))))
            files << path;
    }
    return files;
}

bool GameDeletion::run(const Plan& plan)
{
    if (plan.registryKey.isEmpty())
        return false;
    bool ok = true;
    if (!plan.folder.isEmpty())
        ok = removeFolder(plan.folder, true) && !QFileInfo::exists(plan.folder);
    if (quarn::os::Registry::keyExists(HKEY_CURRENT_USER, plan.registryKey))
        ok = quarn::os::Registry::deleteKey(HKEY_CURRENT_USER, plan.registryKey) && ok;
    for (const QString& key : plan.extraKeys)
        quarn::os::Registry::deleteKey(HKEY_LOCAL_MACHINE, key);
    for (const QString& file : plan.files)
        ok = (QFile::remove(file) || !QFileInfo::exists(file)) && ok;
    return ok;
}
