#include "gameinstallflow.h"

#include "desktopintegration.h"
#include "gamepagedeck.h"
#include "mainwindowsession.h"

#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgameblockbox.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicommon.h"
#include "client/webapi/webapigame.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/networkerrorbox.h"
#include "platform/localcontrol/heartbeatserver.h"
#include "platform/os/cregistry.h"
#include "platform/os/jsontext.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void logLine(const QString& text)
{
    writeTextLog(text);
}

} // namespace

GameInstallFlow::GameInstallFlow(QWidget& window, DesktopIntegration& desktop, const GamePageDeck& pages)
    : QObject(&window)
    , m_window(window)
    , m_desktop(desktop)
    , m_pages(pages)
{
    connect(&ToviInfoManager::Instance(), &ToviInfoManager::signal_finishPatch, this, &GameInstallFlow::onFinishedPatch);
}

void GameInstallFlow::clickedFirstInstall(const QString& gameNumber, int version, bool shortcut, bool startmenu)
{
    logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, version=%2").arg(gameNumber).arg(version));
    m_desktop.setWanted(shortcut, startmenu);
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (jobs.hasPatch(gameNumber)) {
        logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, already downloading").arg(gameNumber));
        return;
    }
    if (!checkPurchase(gameNumber)) {
        logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, un-purchase").arg(gameNumber));
        return;
    }
    jobs.setGameNumber(gameNumber);
    logLine(QStringLiteral("MainWindow::clickedFirstInstall    gameNo=%1, ToviInfoManager::Instance()->setGameNumber").arg(gameNumber));
    jobs.requestPatch(gameNumber, version, QString());
}

bool GameInstallFlow::checkPurchase(const QString& gameNumber)
{
    logLine(QStringLiteral("MainWindow::checkPurchase    gameNo=%1").arg(gameNumber));
    const auto& check = MainWindowSession::hooks().checkPurchaseGame;
    return check && check(gameNumber, true);
}

void GameInstallFlow::onFinishedPatch(QString gameCode, int version, QString execName, QString exeArgs)
{
    logLine(QStringLiteral("MainWindow::onFinishedPatch    gameCode=%1").arg(gameCode));
    const MainWindowSession::Hooks& hooks = MainWindowSession::hooks();
    if (!hooks.onDownloadResult || !hooks.onDownloadResult(gameCode, version, execName, exeArgs)) {
        if (HeartbeatServer* heartbeat = SessionContext::heartbeatServer())
            heartbeat->disconnectAllClient();
        return;
    }
    m_desktop.getIcon(gameCode);
    const QString executable = getGameExecutablePath(gameCode);
    if (!executable.isEmpty())
        ProcessController::Instance().registerUninstallInfo(gameCode, executable);
    if (HvType_Game::GameData* game = GameLibrarySource::record(gameCode)) {
        game->installInfo().installed = true;
        game->installInfo().patching = false;
        game->installInfo().paused = false;
        emit game->signalInstallInfoChanged(gameCode);
    }
    QGamePage* page = m_pages.page(gameCode);
    if (!page)
        return;
    QString reply;
    const int blockResult = WebapiUserinfo::Instance().getBlockInfo(gameCode, reply);
    if (blockResult < 0) {
        showNetworkErrorBox(&m_window, isUnverifiedServerText(reply));
        page->updatePlayBtnStatus();
        return;
    }
    QStringList restriction;
    if (blockResult == 0) {
        const QJsonDocument document = JsonText::read(reply.toUtf8());
        for (const QJsonValue& item : document.object().value(QLatin1String("value")).toArray()) {
            const QJsonObject entry = item.toObject();
            if (entry.value(QLatin1String("block_status_cd")).toString().compare(QLatin1String("RESTRICT_GAME"), Qt::CaseInsensitive) != 0)
                continue;
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(entry.value(QLatin1String("end_dt")).toVariant().toLongLong());
            restriction = QStringList{entry.value(QLatin1String("block_status_comment")).toString(),
                                      entry.value(QLatin1String("block_reason_comment")).toString(),
                                      QObject::tr("Until %1").arg(end.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")))};
            break;
        }
    }
    if (!restriction.isEmpty() && !restriction.first().isEmpty()) {
        auto* box = new QGameBlockBox(&m_window);
        box->addReason(restriction.at(0), restriction.at(1), restriction.at(2));
        box->addButton(1, QObject::tr("Customer Center"));
        box->setDefaultButton(QObject::tr("Customer Center"));
        box->addButton(0, QObject::tr("Close"));
        const int answer = box->exec();
        box->deleteLater();
        if (answer == 1)
            CommandFacade::Instance().gotoURLSSO(serviceEnvironment().supportUrl);
        page->updatePlayBtnStatus();
        return;
    }
    QString maintenance;
    if (WebapiGame::Instance().getMaintenance(gameCode, maintenance) < 0) {
        showNetworkErrorBox(&m_window, isUnverifiedServerText(maintenance));
        page->updatePlayBtnStatus();
        return;
    }
    if (page->parseGameMaintenanceRes(maintenance))
        return;
    page->startTimerSWPlayStaus();
    if (hooks.playGame)
        hooks.playGame(gameCode, version, execName, exeArgs);
}

QString getGameExecutablePath(const QString& gameCode)
{
    const QString key = registryRoot + QStringLiteral("\\Apps\\") + gameCode;
    CRegistry record;
    QString gamePath;
    QString execName;
    if (record.openKey(HKEY_CURRENT_USER, key)) {
        record.queryStringValue(QStringLiteral("GamePath"), gamePath);
        record.queryStringValue(QStringLiteral("ExecName"), execName);
        record.closeKey();
    }
    QStringList parts = execName.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    QString candidate = QStringLiteral("%1\\%2").arg(gamePath, parts.takeFirst());
    candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (!QFileInfo(candidate).isFile() && !parts.isEmpty()) {
        candidate += QLatin1Char(' ') + parts.takeFirst();
        candidate.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return QDir(candidate).absolutePath();
}
