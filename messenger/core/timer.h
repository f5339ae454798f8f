#pragma once

#include <QObject>

#include <memory>

class QTimer;

namespace HV {
namespace MessengerUI {

// A repeating timer with a period in whole seconds; each period's end emits signal_trigger().
// Periods longer than a QTimer can hold (about 24 days in milliseconds) are waited out in steps.
class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(QObject* parent);
    ~Timer() override;

    // (Re)starts with the period; false, and the timer stays stopped, for a period under one
    // second (a zero period would fire on every pass of the event loop).
    bool start(int seconds);
    void stop();
    bool isActive() const;
    int tickCount() const { return m_tickCount; }
    int periodSeconds() const { return m_periodSeconds; }
    // The longest single wait; tests shorten it to see a long period pass in steps.
    static void setLongestStepMs(int ms);

signals:
    void signal_trigger();

public slots:
    void slot_OnTimer();

protected:
    // Runs on each expiry before the signal; the place for a subclass's own work.
    virtual void onTick() {}

private:
    void waitNextStep();
    void onStep();

    std::unique_ptr<QTimer> m_timer;
    int m_tickCount = 0;
    int m_periodSeconds = 0;
    qint64 m_leftMs = 0;
};

} // namespace MessengerUI
} // namespace HV
