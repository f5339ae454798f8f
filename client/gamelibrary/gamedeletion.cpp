#include "gamedeletion.h"

#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gameinstall/install/removefolder.h"
#include "platform/os/registry.h"

#include <QDir>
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
    return plan;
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
    return ok;
}
