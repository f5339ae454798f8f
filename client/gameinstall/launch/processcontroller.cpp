#include "processcontroller.h"

#include "client/core/commandtable.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "platform/os/cregistry.h"
#include "client/gameinstall/install/execcommandline.h"
#include "client/gameinstall/install/gamefaillog.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/localchannels.h"
#include "client/gameinstall/install/gametempinstallinfo.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/installpathrules.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "platform/os/startedprocesses.h"

#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapigame.h"
#include "platform/os/programpath.h"
#include "platform/os/resolvedpath.h"
#include "platform/os/windowsname.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include <exception>

namespace {

const QString kGameVersionText = QStringLiteral("v.0.0.0");
const char* const kRescueProgram = "tirn7_rescue_tirn.exe";
const QString kUninstallRoot = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

void sendRunFail(const QString& gameCode, const QString& failCode)
{
    RemoteLog::Instance().sendLog(QStringLiteral("game.run.fail"), makeGameFailLog(gameCode, kGameVersionText, failCode));
}

// A Windows program name that is not there as written is looked for under its local name.
QString localExecutable(const QString& path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QFileInfo info(path);
    return info.dir().filePath(localProgramName(info.fileName()));
}

bool startProgram(const QString& program, const QString& parameters, const QString& folder)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, QProcess::splitCommand(parameters), folder, &pid))
        return false;
    StartedProcesses::instance().add(pid);
    return true;
}

} // namespace

QString ProcessController::uninstallKey(const QString& gameName)
{
    const QString name = InstallPathRules::safeFolderName(gameName);
    return name.isEmpty() ? QString() : kUninstallRoot + name + QStringLiteral("_QUARN");
}

bool ProcessController::runGame(const QString& gameCode, int version, const QString& exeName, const QString& exeArgs)
{
    try {
        return runGameSteps(gameCode, version, exeName, exeArgs);
    } catch (...) {
        sendRunFail(gameCode, QString());
        return false;
    }
}

bool ProcessController::runGameSteps(const QString& gameCode, int version, const QString& exeName,
                                     const QString& exeArgs)
{
    RemoteLog::Instance().sendLog(QStringLiteral("game.run.try"), QJsonObject());
    if (GameSocketController::Instance().findGameSocket(gameCode)) {
        sendRunFail(gameCode, QStringLiteral("already game play"));
        return false;
    }
    HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record) {
        sendRunFail(gameCode, QStringLiteral("game Data error"));
        return false;
    }
    const QString key = InstalledGames::registryKey(gameCode);
    CRegistry registry;
    QString gamePath;
    if (key.isEmpty() || !registry.openKey(HKEY_CURRENT_USER, key) || !registry.queryStringValue("GamePath", gamePath))
        return false;
    gamePath.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString executable;
    QString arguments = exeArgs;
    splitExecCommandLine(gamePath + QLatin1Char('/') + exeName, executable, arguments);
    executable = localExecutable(executable);
    // The manifest names the executable; it must not lead out of the game's own folder.
    if (!ResolvedPath::liesInside(executable, gamePath)) {
        qWarning("ProcessController::runGame   the executable lies outside the install folder of game %s",
                 qPrintable(gameCode));
        sendRunFail(gameCode, QStringLiteral("shellexecute error"));
        return false;
    }
    if (arguments.size() > kMaxGameArgumentChars) {
        qWarning("ProcessController::runGame   arguments of %d characters are refused", int(arguments.size()));
        sendRunFail(gameCode, QStringLiteral("shellexecute error"));
        return false;
    }
    const QString folder = QFileInfo(executable).absolutePath();

    if (version != 0) {
        registry.setDwordValue(L"Installed", 1);
        registry.setStringValue(L"Version", QString::number(version).toStdWString());
        registry.setStringValue(L"ExecName", exeName.toStdWString());
    }
    registry.closeKey();

    HvType_Game::GameInstallInfo& install = record->installInfo();
    install.installed = true;
    install.gamePath = gamePath;
    install.patching = false;
    install.version = version != 0 ? QString::number(version) : QString();
    install.execName = exeName;

    GameTempInstallInfo().saveInstallInfo(gameCode);

    if (!startProgram(executable, arguments, folder)) {
        sendRunFail(gameCode, QStringLiteral("shellexecute error"));
        qWarning("[FAIL] CreateProcess failed: %s", qPrintable(executable));
        return false;
    }
    GameSocketController::Instance().setLastStartedGame(gameCode);
    RemoteLog::Instance().sendLog(QStringLiteral("game.run.success"), makeGameFailLog(gameCode, kGameVersionText, {}));
    const QString title = record->catalogue() ? record->catalogue()->gameName : QString();
    WebapiGame::Instance().sendGameStatus(SessionContext::memberNoText(), title, gameCode, true);
    return true;
}

bool ProcessController::runRescueTool(const QString& arguments)
{
    if (arguments.size() > kMaxRescueArgumentChars)
        return false;
    const QString programFolder = m_programFolder.isEmpty() ? ProgramPath::folder() : m_programFolder;
    // No program folder: no tool, never one of the current folder.
    if (programFolder.isEmpty())
        return false;
    const QString folder = QDir(programFolder).absolutePath();
    return startProgram(folder + QLatin1Char('/') + localProgramName(QLatin1String(kRescueProgram)), arguments, folder);
}

bool ProcessController::registerUninstallInfo(const QString& gameCode, const QString& iconPath)
{
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record || !record->catalogue() || !CommandTable::isGameCode(gameCode))
        return false;
    const QString name = record->catalogue()->gameName;
    const QString key = uninstallKey(name);
    if (key.isEmpty())
        return false;
    CRegistry registry;
    if (!registry.openKey(HKEY_LOCAL_MACHINE, key) && !registry.createKey(HKEY_LOCAL_MACHINE, key))
        return false;
    QString program = ProgramPath::filePath();
    program.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Quoted, so that a blank in the client's path cannot make another program of it.
    const QString uninstall = QStringLiteral("\"%1\" %2://deletegame/%3").arg(program, schemeName, gameCode);
    const bool written = registry.setStringValue(L"DisplayIcon", iconPath.toStdWString())
                         && registry.setStringValue(L"DisplayName", name.toStdWString())
                         && registry.setStringValue(L"Publisher", L"Halvorine Inc.")
                         && registry.setStringValue(L"UninstallString", uninstall.toStdWString());
    registry.closeKey();
    return written;
}

void ProcessController::disconnectAllGameClients()
{
    LocalChannels::instance().disconnectAll();
}
