#include "gamelauncher.h"

#include "agreementdialog.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/install/execcommandline.h"
#include "client/gameinstall/install/gamemanifest.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/launchjudgement.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/hub/mainwindowcommands.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/installwizard/installdialog.h"
#include "platform/audio/soundeffect.h"
#include "platform/os/cregistry.h"
#include "processcontroller.h"

#include "client/records/gamedata.h"
#include "client/core/textlog.h"
#include "client/records/userinfo.h"
#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicommon.h"
#include "client/widgets/networkerrorbox.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/qzupopupbox.h"

#include "platform/localcontrol/heartbeatserver.h"
#include "platform/os/windowsname.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

namespace {

bool& wizardClosed()
{
    static bool closed = true;
    return closed;
}

QJsonObject gameCodeLog(const QString& gameCode)
{
    return QJsonObject{{QStringLiteral("game_code"), gameCode}};
}

void sendLog(const char* action, const QString& gameCode)
{
    RemoteLog::Instance().sendLog(QLatin1String(action), gameCodeLog(gameCode));
}

QWidget* mainWindow()
{
    return qobject_cast<QWidget*>(CommandFacade::Instance().mainWindowTarget());
}

void restrictUser()
{
    if (MainWindowCommands* window = CommandFacade::Instance().mainWindow())
        window->onUserRestricted();
}

struct Button
{
    int id;
    QString text;
};

int ask(const QString& title, const QString& text, std::initializer_list<Button> buttons, const char* accent,
        QWidget* parent = mainWindow())
{
    QZupopupBox box(title, text, parent, true);
    for (const Button& button : buttons)
        box.addButton(button.id, button.text);
    box.setDefaultButton(QObject::tr(accent));
    return box.exec();
}

} // namespace

bool GameLauncher::isInstallWizardClosed()
{
    return wizardClosed();
}

void GameLauncher::splitExecCommandLine(const QString& commandLine, QString& executable, QString& arguments)
{
    ::splitExecCommandLine(commandLine, executable, arguments);
}

bool GameLauncher::checkGamePlay(const QString& gameCode, const QString& exeArgs)
{
    sendLog("gamelauncher.getgamedata", gameCode);
    HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record) {
        SessionContext::refreshGameMap();
        record = SessionContext::gameRecord(gameCode);
    }
    if (!record) {
        CommandFacade::Instance().gotoGameHome(gameCode);
        return false;
    }
    if (HeartbeatServer* heartbeat = SessionContext::heartbeatServer())
        heartbeat->clearSocketList();
    const QString version = record->installInfo().version;

    sendLog("gamelauncher.allowgameplay", gameCode);
    if (!checkPersonalVerification(gameCode))
        return false;
    sendLog("gamelauncher.check3rdpartyagreement", gameCode);
    if (!check3rdPartyAgreement(gameCode))
        return false;
    sendLog("gamelauncher.checkpurchasegame", gameCode);
    if (!checkPurchaseGame(gameCode, true))
        return false;
    sendLog("gamelauncher.checkinstallstate", gameCode);
    if (!checkInstallBusy(gameCode))
        return false;
    if (showInstallDialog(gameCode))
        return !ToviInfoManager::Instance().currentInstall().isEmpty();
    if (!requestUpdate(gameCode, version, exeArgs))
        return false;
    playSoundEffect(QStringLiteral(":/MIRT/resource/sound/game_start.wav"), 0.5);
    return true;
}

bool GameLauncher::checkPersonalVerification(const QString& gameCode)
{
    const HvType::UserInfo* member = SessionContext::user();
    if (!member)
        return false;
    const bool unverified = member->needsPersonalVerification() && !member->memberInfo().person_verify;
    if (unverified || member->needsParentalConsent()) {
        CommandFacade::Instance().refreshMemberInfo();
        member = SessionContext::user();
        if (!member)
            return false;
    }
    if (member->needsPersonalVerification() && !member->memberInfo().person_verify) {
        const int answer = ask(QObject::tr("Personal verification"),
                               QObject::tr("You cannot play a game until you have completed your personal "
                                           "verification. Personal verification is required only once when you "
                                           "play a game, charge Cash, or purchase a product."),
                               {{2, QObject::tr("Verify")}, {0, QObject::tr("Close")}}, "Verify");
        if (answer == 2)
            restrictUser();
        return false;
    }
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    int minimumAge = 0;
    if (record && !record->ratings().isEmpty())
        minimumAge = static_cast<int>(*std::min_element(record->ratings().begin(), record->ratings().end()));
    if (!member->isAgeAtLeast(minimumAge)) {
        ask(QObject::tr("You are under-age."),
            QObject::tr("You do not meet the minimum age requirement to play this game."),
            {{0, QObject::tr("Close")}}, "Close");
        return false;
    }
    if (member->needsParentalConsent()) {
        const int answer =
            ask(QObject::tr("You need to agreement of parents."),
                QObject::tr("You have verified your identity, but as a minor you are required to obtain parental "
                            "consent."),
                {{2, QObject::tr("Agreement")}, {0, QObject::tr("Close")}}, "Agreement");
        if (answer == 2)
            restrictUser();
        return false;
    }
    return true;
}

bool GameLauncher::check3rdPartyAgreement(const QString& gameCode)
{
    const int agreed = WebapiUserinfo::Instance().requestGameTerms(gameCode, true);
    if (agreed < 0) {
        showNetworkErrorBox(mainWindow());
        return false;
    }
    if (agreed == 0) {
        AgreementDialog dialog(gameCode);
        dialog.exec();
        return false;
    }
    return true;
}

bool GameLauncher::checkPurchaseGame(const QString& gameCode, bool showError)
{
    HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record)
        return false;
    if (record->purchase().purchased)
        return true;
    if (WebapiUserinfo::Instance().buyFreeGame(gameCode) == 0) {
        record->purchase().purchased = true;
        return true;
    }
    if (showError)
        ask(QObject::tr("Failed to execute game."),
            QObject::tr("Your purchase log is not exist. Execution will be canceled."),
            {{0, QObject::tr("Close")}}, "Close");
    return false;
}

bool GameLauncher::checkInstallBusy(const QString& gameCode)
{
    if (gameCode == ToviInfoManager::Instance().currentInstall()) {
        ask(QObject::tr("Installing"), QObject::tr("Another installation is already in progress."),
            {{0, QObject::tr("Confirm")}}, "Confirm");
        return false;
    }
    return wizardClosed();
}

bool GameLauncher::showInstallDialog(const QString& gameCode)
{
    const HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record)
        return false;
    const HvType_Game::GameInstallInfo& install = record->installInfo();
    if (install.installed || install.paused || install.patching)
        return false;
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (!jobs.currentInstall().isEmpty())
        jobs.pausePatch(true);

    wizardClosed() = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    InstallDialog wizard(gameCode);
    if (MainWindowCommands* commands = CommandFacade::Instance().mainWindow()) {
        QObject::connect(&wizard, &InstallDialog::clickedInstallButton, CommandFacade::Instance().mainWindowTarget(),
                         [commands](QString gameNumber, int version, bool shortcut, bool startmenu, int rescue) {
                             commands->clickedFirstInstall(gameNumber, version, shortcut, startmenu, rescue);
                         });
        commands->rejectWithChildren(&wizard);
    }
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    wizard.exec();
    // Every way of closing the wizard ends its run, and the main window's close rejects it.
    wizardClosed() = true;
    return true;
}

bool GameLauncher::requestUpdate(const QString& gameCode, const QString& version, const QString& exeArgs)
{
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (!jobs.currentInstall().isEmpty())
        jobs.pausePatch(true);
    if (jobs.hasPatch(gameCode))
        return false;
    jobs.setGameNumber(gameCode);
    jobs.requestPatch(gameCode, version.toInt(), exeArgs);
    return true;
}

void GameLauncher::showDownloadFailure(const QString& gameCode, int code)
{
    const LaunchJudgement::Verdict verdict = LaunchJudgement::judge(code);
    if (verdict == LaunchJudgement::Verdict::NetworkDown) {
        showNetworkErrorBox(mainWindow());
    } else if (verdict == LaunchJudgement::Verdict::NetworkProblem) {
        ask(QObject::tr("Install Error"),
            QObject::tr("There was a problem with the network. Check the status and try again."),
            {{1, QObject::tr("Ok")}}, "Ok",
            nullptr);
    } else if (verdict == LaunchJudgement::Verdict::DiskFull) {
        ask(QObject::tr("Install Error"),
            QObject::tr("There is not enough free disk space. After gaining space and try again."),
            {{1, QObject::tr("Ok")}},
            "Ok", nullptr);
    } else {
        const int answer = ask(QObject::tr("Install Error"),
                               QObject::tr("An error occurred while updating. (%1)\nSearch \"%1\" in Customer Center.")
                                   .arg(code),
                               {{2, QObject::tr("Customer Center")}, {1, QObject::tr("Close")}}, "Close");
        if (answer == 2)
            QDesktopServices::openUrl(QUrl(serviceEnvironment().supportUrl));
    }
    ToviInfoManager::Instance().removePatchInfo(gameCode);
    RemoteLog::Instance().sendLog(QStringLiteral("game.download.fail"),
                                  QJsonObject{{QStringLiteral("game_code"), gameCode},
                                              {QStringLiteral("error_code"), code}});
}

namespace {

// The engine writes a game's files as plain data, so the program its manifest names could not
// be started here; it is made runnable for the member once the install is recorded. Only a
// file of our own inside the game's folder is touched, never through a link.
void makeRunnable(const QString& gamePath, const QString& exeName)
{
    QString executable;
    QString arguments;
    splitExecCommandLine(gamePath + QLatin1Char('/') + exeName, executable, arguments);
    QFileInfo file(executable);
    if (!file.isFile())
        file.setFile(file.dir().filePath(localProgramName(file.fileName())));
    const QString root = QFileInfo(gamePath).canonicalFilePath();
    if (root.isEmpty() || file.isSymLink() || !file.isFile()
        || !file.canonicalFilePath().startsWith(root + QLatin1Char('/')))
        return;
    QFile::setPermissions(file.filePath(), file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

bool GameLauncher::recordInstalled(const QString& gameCode, int version, const QString& exeName)
{
    CRegistry registry;
    QString gamePath;
    const QString key = InstalledGames::registryKey(gameCode);
    if (key.isEmpty() || !registry.openKey(HKEY_CURRENT_USER, key) || !registry.queryStringValue("GamePath", gamePath)) {
        registry.closeKey();
        return false;
    }
    if (version != 0) {
        registry.setDwordValue(L"Installed", 1);
        registry.setStringValue(L"Version", QString::number(version).toStdWString());
        registry.setStringValue(L"ExecName", exeName.toStdWString());
    }
    registry.closeKey();
    if (version != 0)
        makeRunnable(QString(gamePath).replace(QLatin1Char('\\'), QLatin1Char('/')), exeName);
    if (HvType_Game::GameData* record = SessionContext::gameRecord(gameCode)) {
        HvType_Game::GameInstallInfo& install = record->installInfo();
        install.installed = true;
        install.gamePath = gamePath;
        install.patching = false;
        install.version = version != 0 ? QString::number(version) : QString();
        install.execName = exeName;
    }
    sendLog("game.download.success", gameCode);
    return true;
}

bool GameLauncher::onDownloadResult(const QString& gameCode, int& code, QString& exeName, const QString&)
{
    HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!record)
        return false;
    const LaunchJudgement::Verdict verdict = LaunchJudgement::judge(code);
    if (verdict == LaunchJudgement::Verdict::AlreadyCurrent) {
        code = record->installInfo().version.toInt();
        exeName = record->installInfo().execName;
        return true;
    }
    if (verdict == LaunchJudgement::Verdict::Installed)
        return recordInstalled(gameCode, code, exeName);
    if (verdict == LaunchJudgement::Verdict::Unexpected) {
        // Not a version and no failure the member could act on: nothing is shown, but the job
        // does not count as an install either.
        qWarning("GameLauncher::onDownloadResult   unexpected result %d for game %s", code, qPrintable(gameCode));
        ToviInfoManager::Instance().removePatchInfo(gameCode);
        RemoteLog::Instance().sendLog(QStringLiteral("game.download.fail"),
                                      QJsonObject{{QStringLiteral("game_code"), gameCode},
                                                  {QStringLiteral("error_code"), code}});
        return false;
    }
    showDownloadFailure(gameCode, code);
    return false;
}

bool GameLauncher::playGame(const QString& gameCode, int version, const QString& exeName, const QString& exeArgs)
{
    if (conf::ConfigStore* config = SessionContext::config())
        config->loadOverlay();
    QString gamePath = InstalledGames::gamePath(gameCode);
    QString executable;
    QString arguments = exeArgs;
    splitExecCommandLine(gamePath + QLatin1Char('/') + exeName, executable, arguments);
    HvType_Game::GameData* record = SessionContext::gameRecord(gameCode);
    if (!gamePath.isEmpty() && QFileInfo(executable).isFile()) {
        ProcessController::Instance().runGame(gameCode, version, exeName, exeArgs);
        if (record) {
            record->installInfo().patching = false;
            record->installInfo().paused = false;
            record->installInfo().installed = true;
            emit record->signalInstallInfoChanged(gameCode);
        }
        return true;
    }
    writeTextLog(QStringLiteral("MainWindow::PlayGame playError! gameCode=%1, Expected filePath=%2").arg(gameCode, executable));
    if (record) {
        record->installInfo().patching = false;
        record->installInfo().paused = false;
        record->installInfo().installed = false;
        record->installInfo().version = QStringLiteral("0");
        emit record->signalInstallInfoChanged(gameCode);
    }
    ask(QObject::tr("Game Install Error"), QObject::tr("There is error with game files. Need re-installation."),
        {{1, QObject::tr("Ok")}}, "Ok");
    const QString key = InstalledGames::registryKey(gameCode);
    if (!key.isEmpty())
        quarn::os::Registry::deleteKey(HKEY_CURRENT_USER, key);
    const QString manifest = GameManifest::path(gameCode);
    if (!manifest.isEmpty())
        QFile::remove(manifest);
    ToviInfoManager::Instance().cancelPatchInfo(gameCode);
    return false;
}
