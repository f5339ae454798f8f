#pragma once

#include <QElapsedTimer>
#include <QObject>

// Time since the last keyboard or mouse input that reached the application: an event filter on
// the application object notes each one. The time is kept on the monotonic clock: a wall clock
// stepped back or forward must not make the member look away or busy.
class InputIdleTime : public QObject
{
    Q_OBJECT

public:
    static InputIdleTime& instance();
    quint32 idleMilliseconds() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputIdleTime();
    QElapsedTimer m_sinceInput;
};
