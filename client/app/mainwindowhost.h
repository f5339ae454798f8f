#pragma once

class Application;
class QWidget;
class QGifSplashScreen;
struct StartupValues;

// Makes the application's main window the way the application's start-up asks for it: the
// session the window reads is the application's, the window is frameless, and its sign-out,
// splash, quit and destruction reach the application's slots.
class MainWindowHost
{
public:
    static QWidget* create(Application* application, StartupValues& startup, QGifSplashScreen* splash);
};
