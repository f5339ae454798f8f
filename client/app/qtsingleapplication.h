#pragma once

#include "client/core/singleinstance.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <memory>

class FirstWindowWarmUp;
class QWidget;

// The client's application base: it marks the running client, hands a second start's first
// argument to the running one, and brings the client's current window to the user. Made, it
// starts the first window's warm-up (FirstWindowWarmUp), which it waits for when it goes.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(int& argc, char** argv, int flags = ApplicationFlags);
    ~QtSingleApplication() override;

    // True when another client runs and has been handed this start's first argument; the
    // caller then ends this process with exit code 0.
    bool checkAlreadyRunning(int& argc, char** argv);
    // True when this process was the running client and has given that up.
    bool releaseInstance();

    // The window that activateWindow raises; not owned, forgotten when it is destroyed.
    void setActivationWindow(QWidget* window);
    QWidget* activationWindow() const;

    // Restores a window from minimised, puts it in front once and gives it the focus.
    static void bringToFront(QWidget* window);

signals:
    void messageReceived(const QString& message);

public slots:
    void activateWindow();

private:
    QPointer<QWidget> m_activationWindow;
    SingleInstance m_instance;
    std::unique_ptr<FirstWindowWarmUp> m_warmUp;
};
