#include "timer.h"

#include <QTimer>

namespace HV {
namespace MessengerUI {

Timer::Timer(QObject* parent) : QObject(parent), m_timer(std::make_unique<QTimer>()) {}

Timer::~Timer() { m_timer->stop(); }

bool Timer::start(int seconds)
{
    m_timer->stop();
    m_tickCount = 0;
    if (seconds < 1)
        return false;
    m_timer->setInterval(seconds * 1000);
    disconnect(m_timer.get(), &QTimer::timeout, this, &Timer::slot_OnTimer);
    connect(m_timer.get(), &QTimer::timeout, this, &Timer::slot_OnTimer);
    m_timer->start();
    return true;
}

void Timer::stop() { m_timer->stop(); }

bool Timer::isActive() const { return m_timer->isActive(); }

int Timer::periodSeconds() const { return m_timer->interval() / 1000; }

void Timer::slot_OnTimer()
{
    ++m_tickCount;
    onTick();
    emit signal_trigger();
}

} // namespace MessengerUI
} // namespace HV
