#include "windowclosing.h"

#include "mainwindow.h"
#include "mainwindowsession.h"

#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "client/webapi/remotelog.h"
#include "client/widgets/qzupopupbox.h"

#include <QJsonObject>

WindowClosing::WindowClosing(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{
}

bool WindowClosing::endSession()
{
    if (MainWindowSession::hooks().closeConfig)
        MainWindowSession::hooks().closeConfig();
    ToviInfoManager::Instance().stopAllPatches();
    emit closingChildren();
    if (GameSocketController::Instance().hasRunningGame()) {
        QZupopupBox box(QObject::tr("Game Force Quit"), MainWindow::tr("You will also exit from your current game. Do you want to exit?"),
                        &m_window, true);
        box.addButton(1, QObject::tr("Ok"));
        box.setDefaultButton(QObject::tr("Ok"));
        box.addButton(0, QObject::tr("Cancel"));
        if (box.exec() == 0)
            return false;
    }
    if (MessengerSession* messenger = MainWindowSession::messenger())
        messenger->end();
    ProcessController::Instance().disconnectAllGameClients();
    return true;
}

void WindowClosing::menuSystemLogout()
{
    auto* box =
        new QZupopupBox(QObject::tr("Log out"), QObject::tr("You will be logged out. Will you log in other id?"), &m_window, false);
    box->addButton(1, MainWindow::tr("Log out"));
    box->setDefaultButton(MainWindow::tr("Log out"));
    box->addButton(0, QObject::tr("Cancel"));
    const int answer = box->exec();
    box->deleteLater();
    if (answer != 1)
        return;
    RemoteLog::Instance().sendLog(QStringLiteral("logout"), QJsonObject());
    if (m_window.closeMainWindow())
        m_window.requireLogout();
}

void WindowClosing::menuSystemClose()
{
    auto* box = new QZupopupBox(QObject::tr("QUARN EXIT"), MainWindow::tr("Do you want to exit TIRN7?"), &m_window, false);
    box->addButton(1, MainWindow::tr("Exit"));
    box->setDefaultButton(MainWindow::tr("Exit"));
    box->addButton(0, QObject::tr("Cancel"));
    box->deleteLater();
    if (box->exec() == 1 && m_window.closeMainWindow())
        m_window.quitClient();
}
