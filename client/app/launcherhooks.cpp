#include "launcherhooks.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/launch/gamelauncher.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/installwizard/resumequestion.h"
#include "platform/os/shareduserdata.h"

#include "client/core/startupvalues.h"

#include "client/gamelibrary/qgamedeletebox.h"
#include "client/mainwindow/mainwindowsession.h"
#include "client/mainwindow/memberpromptboxes.h"
#include "client/webapi/environment.h"
#include "client/webapi/remotelog.h"

#include <QWidget>

#include <memory>

namespace {

void deleteGameFiles(const QString& gameCode)
{
    QGameDeleteBox box(gameCode, qobject_cast<QWidget*>(CommandFacade::Instance().mainWindowTarget()));
    box.exec();
}

// Our own view of the block: it opens the application's block by name and stays valid for
// the process even when the application's mapping goes, so the reader never follows a
// pointer into an object that was released.
const SharedUserData& sharedBlock()
{
    static const std::unique_ptr<SharedUserData> block = [] {
        auto opened = std::make_unique<SharedUserData>();
        opened->create();
        return opened;
    }();
    return *block;
}

} // namespace

void LauncherHooks::install(StartupValues& startup)
{
    MainWindowSession::Hooks hooks = MainWindowSession::hooks();
    hooks.checkPurchaseGame = [](const QString& gameCode, bool showBox) {
        return GameLauncher::checkPurchaseGame(gameCode, showBox);
    };
    hooks.onDownloadResult = [](const QString& gameCode, int& version, QString& execName, const QString& exeArgs) {
        return GameLauncher().onDownloadResult(gameCode, version, execName, exeArgs);
    };
    hooks.playGame = [](const QString& gameCode, int version, const QString& execName, const QString& exeArgs) {
        GameLauncher().playGame(gameCode, version, execName, exeArgs);
    };
    hooks.checkGamePlay = [](const QString& gameCode) { GameLauncher().checkGamePlay(gameCode); };
    MainWindowSession::install(std::move(hooks));
    CommandFacade::Instance().setGameDeleter(&deleteGameFiles);
    static MemberPromptBoxes prompts;
    CommandFacade::Instance().setPrompts(&prompts);
    CommandFacade::Instance().setStartupValues(&startup);
    ProcessController::Instance().setProgramFolder(startup.appDir);
    PatchThread::setResumeQuestion(&ResumeQuestion::ask);
    setEnvironmentCodeSource(&LauncherHooks::environmentCode);
}

void LauncherHooks::remove()
{
    CommandFacade::Instance().setStartupValues(nullptr);
    ProcessController::Instance().setProgramFolder(QString());
}

int LauncherHooks::environmentCode()
{
    const SharedUserData& block = sharedBlock();
    const int published = block.isAttached() ? block.environmentCode() : 0;
    return published != 0 ? published : ::environmentCode(initialisedEnvironmentName());
}
