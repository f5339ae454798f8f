#pragma once

#include <QPointer>

class Application;
class ConfigDialog;
class QWidget;
struct StartupValues;

namespace conf {
class ConfigStore;
}

// The settings dialog of the session: one at a time, not modal; opening it again turns the
// open one to the page asked for. Its end reaches the application's onFinishConfig. GUI thread.
class SettingsWindow
{
public:
    ConfigDialog* dialog() const;

    void show(Application& application, StartupValues& startup, conf::ConfigStore* config, QWidget* parent,
              int nStartPage);
    void close();
    // After the dialog has finished: let go later, it may be below us on the stack.
    void release();
    // The store the dialog edits goes next: the dialog goes now.
    void destroy();

private:
    QPointer<ConfigDialog> m_configDialog;
};
