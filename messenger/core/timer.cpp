#include "timer.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace HV {
namespace MessengerUI {

namespace {

int longestStepMs = INT_MAX;

} // namespace

Timer::Timer(QObject* parent) : QObject(parent), m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    connect(m_timer.get(), &QTimer::timeout, this, &Timer::onStep);
}

void Timer::setLongestStepMs(int ms) { longestStepMs = std::max(ms, 1); }

Timer::~Timer() { m_timer->stop(); }

bool Timer::start(int seconds)
{
    m_timer->stop();
    m_tickCount = 0;
    m_periodSeconds = 0;
    if (seconds < 1)
        return false;
    m_periodSeconds = seconds;
    m_leftMs = qint64(seconds) * 1000;
    waitNextStep();
    return true;
}

void Timer::waitNextStep()
{
    const qint64 step = std::min<qint64>(m_leftMs, longestStepMs);
    m_leftMs -= step;
    m_timer->start(int(step));
}

void Timer::stop() { m_timer->stop(); }

bool Timer::isActive() const { return m_timer->isActive(); }

void Timer::onStep()
{
    if (m_leftMs > 0)
        waitNextStep();
    else
        slot_OnTimer();
}

void Timer::slot_OnTimer()
{
    // The next period starts before the work of this one, as a repeating QTimer would.
    m_leftMs = qint64(m_periodSeconds) * 1000;
    waitNextStep();
    ++m_tickCount;
    onTick();
    emit signal_trigger();
}

} // namespace MessengerUI
} // namespace HV
