#pragma once

#include <QElapsedTimer>
#include <QObject>

// Time since the user's last keyboard or mouse input: the desktop's idle time where the X
// server tells it (input to any program counts, a game's too), and the input that reached this
// application in any case, which an event filter on the application object notes. The shorter
// of the two wins. Measured on the monotonic clock, so a wall clock set back or forth changes
// nothing.
class InputIdleTime : public QObject
{
    Q_OBJECT

public:
    static InputIdleTime& instance();
    quint32 idleMilliseconds() const;
    // Only the input this application saw.
    quint32 ownIdleMilliseconds() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputIdleTime();
    QElapsedTimer m_sinceInput;
};
