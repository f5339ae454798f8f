#pragma once

#include <QObject>

class MainWindow;

// The steps that end a session from the main window: the member's sign-out and exit from the
// menu, and what has to stop before the window may go (the settings dialog, the patches, the
// window's child dialogs, a running game after asking, the messenger, the game programs).
class WindowClosing : public QObject
{
    Q_OBJECT

public:
    // The window must outlive the helper.
    explicit WindowClosing(MainWindow& window);

    // False when the member keeps a running game, and then the window stays.
    bool endSession();
    void menuSystemLogout();
    void menuSystemClose();

signals:
    // The window's child dialogs are to close now.
    void closingChildren();

private:
    MainWindow& m_window;
};
