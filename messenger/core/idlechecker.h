#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Watches the time since the user's last input and reports the change between active and idle
// once each way, checking every second.
class IdleChecker : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since the last input; the default reads the application's input events.
    using IdleSource = std::function<quint32()>;

    explicit IdleChecker(quint32 thresholdMs, IdleSource source = {});
    ~IdleChecker() override;

    bool isActive() const { return m_active; }

signals:
    void signal_OnIdle();
    void signal_OnActive();

public slots:
    void slot_OnTimer();

private:
    quint32 m_threshold;
    QTimer m_timer;
    bool m_active = true;
    IdleSource m_source;
};
