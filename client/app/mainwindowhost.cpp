#include "mainwindowhost.h"

#include "client/mainwindow/mainwindow.h"
#include "client/mainwindow/mainwindowsession.h"
#include "client/messengerhost/messengermanager.h"

#include "client/app/application.h"
#include "client/app/qgifsplashscreen.h"

QWidget* MainWindowHost::create(Application* application, StartupValues& startup, QGifSplashScreen* splash)
{
    MainWindowSession::Hooks hooks = MainWindowSession::hooks();
    hooks.user = &Application::getUserInfo;
    hooks.config = &Application::getConfig;
    hooks.gotoURLSSO = [application](const QString& address) { return application->gotoURLSSO(address); };
    hooks.showConfig = [application] { application->showConfig(); };
    hooks.closeConfig = [application] { application->closeConfig(); };
    hooks.changeLanguage = [application](const QString& language) { application->changeLanguage(language); };
    hooks.messenger = []() -> MessengerSession* { return Application::getMessengerManager(); };
    MainWindowSession::install(hooks);

    auto* window = new MainWindow(startup, nullptr);
    window->installCrashReport();
    window->registerUrlProtocol();
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    QObject::connect(window, &MainWindow::logoutRequired, application, &Application::logoutMainwnd);
    QObject::connect(window, &MainWindow::signalCloseSplash, application, &Application::closeSplash);
    if (splash)
        splash->finish(window);
    application->setActivationWindow(window);
    QObject::connect(window, &MainWindow::signalQuit, application, &Application::onQuit);
    return window;
}
