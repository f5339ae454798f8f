#include "qtsingleapplication.h"

#include "firstwindowwarmup.h"
#include "openglchoice.h"

#include "client/gameinstall/hub/commandfacade.h"

#include <QWidget>

namespace {
const QString kTargetName = QStringLiteral("QtSingleApplication");
}

QtSingleApplication::QtSingleApplication(int& argc, char** argv, int flags)
    : QApplication(argc, argv, flags)
{
    OpenGlChoice::settle();
    m_warmUp = std::make_unique<FirstWindowWarmUp>(QStringLiteral("Arial"),
                                                   QStringLiteral(":/Login/resource/main/Login/btn_minimum_nor.png"));
    CommandFacade::Instance().registerObject(this, kTargetName);
}

QtSingleApplication::~QtSingleApplication()
{
    m_warmUp.reset();
    releaseInstance();
    CommandFacade::Instance().unregisterObject(kTargetName);
}

bool QtSingleApplication::checkAlreadyRunning(int& argc, char** argv)
{
    return m_instance.checkAlreadyRunning(argc, argv);
}

bool QtSingleApplication::releaseInstance()
{
    return m_instance.release();
}

void QtSingleApplication::setActivationWindow(QWidget* window)
{
    m_activationWindow = window;
}

QWidget* QtSingleApplication::activationWindow() const
{
    return m_activationWindow;
}

void QtSingleApplication::activateWindow()
{
    bringToFront(m_activationWindow);
}

void QtSingleApplication::bringToFront(QWidget* window)
{
    if (!window)
        return;
    // The window is raised as it is: new flags would make Qt build it anew, and the window
    // manager then places it afresh and the panel beside it loses it.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
