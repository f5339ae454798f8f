#include "sessionend.h"

#include "application.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/gamelibrary/imagecache/imgcachemgr.h"
#include "client/messengerhost/messengermanager.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/settings/configstore.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapicert.h"
#include "platform/os/shareduserdata.h"
#include "sessionhooks.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QWidget>

SessionEnd::SessionEnd(Application& application)
    : m_app(application)
{
}

void SessionEnd::tearDown()
{
    if (m_app.m_networkManager) {
        if (m_app.m_networkManager->cache())
            m_app.m_networkManager->clearAccessCache();
        m_app.m_networkManager->deleteLater();
    }
    m_app.m_user.reset();
    // The messenger's panels live in the main window, and its relay sends through the game
    // server: it goes before both.
    m_app.UnloadMessenger();
    m_app.m_messenger.reset();
    releaseMainWindow();
    m_app.m_servers.endGameServer();
    releaseAll();
    m_app.m_windows.releaseLoginDialog();
    m_app.m_windows.releaseOtpDialog();
    m_app.m_windows.releaseSplash();
    SessionHooks::remove();
    setApplicationNetworkProvider(nullptr);
    m_app.m_networkManager = nullptr;
}

void SessionEnd::releaseAll()
{
    ImgCacheMgr::Instance().releaseDownloader();
    if (m_app.m_gameMap)
        m_app.m_gameMap->clear();
    endSession();
    // The dialog edits the store, which goes next.
    m_app.m_settingsWindow.destroy();
    m_app.m_config.reset();
    m_app.m_quitting = false;
}

void SessionEnd::onQuit()
{
    if (m_app.m_quitting)
        return;
    m_app.m_quitting = true;
    m_app.m_windows.releaseLoginDialog();
    m_app.m_user.reset();
    releaseMainWindow();
    m_app.m_exitCode = 0;
    QCoreApplication::exit(0);
}

void SessionEnd::logoutMainwnd()
{
    if (m_app.m_gameMap)
        m_app.m_gameMap->clear();
    endSession();
    if (m_app.m_sharedUser)
        m_app.m_sharedUser->setValid(false);
    m_app.m_signedIn = false;
    m_app.showLoginDialog(m_app.allowedId(), QString());
}

void SessionEnd::releaseMainWindow()
{
    if (m_app.m_mainWindow) {
        // A window on its way out no longer drives the session: its late splash, sign-out or
        // quit requests would reach the next sign-in.
        QObject::disconnect(m_app.m_mainWindow, nullptr, &m_app, nullptr);
        m_app.m_mainWindow->close();
        m_app.m_mainWindow->deleteLater();
        m_app.m_mainWindow = nullptr;
    }
}

void SessionEnd::endSession()
{
    if (!m_app.m_signedIn)
        return;
    if (m_app.m_mainWindow && m_app.m_mainWindow->isVisible())
        m_app.m_mainWindow->hide();
    // The messenger's panels live in the main window: it ends before the window goes.
    m_app.UnloadMessenger();
    m_app.setActivationWindow(nullptr);
    ProcessController::Instance().disconnectAllGameClients();
    if (m_app.m_config)
        m_app.m_config->save(true);
    if (m_app.m_forcedOut) {
        releaseMainWindow();
        return;
    }
    QString reply;
    if (WebapiCert::Instance().logout(reply) != 0) {
        RemoteLog::Instance().sendLog(QStringLiteral("logout.fail"));
        return;
    }
    m_app.m_signedIn = false;
    releaseMainWindow();
}

void SessionEnd::kickUser(int reason, const QString& message)
{
    m_app.m_forcedOut = true;
    m_app.m_forcedOutReason = reason;
    m_app.m_forcedOutMessage = message;
    releaseMainWindow();
    logoutMainwnd();
}
