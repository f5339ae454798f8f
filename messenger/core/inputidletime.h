#pragma once

#include <QObject>

// Time since the last keyboard or mouse input that reached the application: an event filter on
// the application object notes each one.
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
    qint64 m_lastInput;
};
