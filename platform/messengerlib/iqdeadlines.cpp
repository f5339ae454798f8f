#include "iqdeadlines.h"

#include <algorithm>

namespace HV {
namespace Messenger {

IqDeadlines::IqDeadlines(int timeoutMs, Expire expire, QObject* parent)
    : QObject(parent), m_timeoutMs(timeoutMs), m_expire(std::move(expire))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IqDeadlines::expireDue);
}

void IqDeadlines::add(const QString& id)
{
    m_due.push_back({m_clock.elapsed() + m_timeoutMs, id});
    if (!m_timer.isActive())
        arm();
}

void IqDeadlines::clear()
{
    m_due.clear();
    m_timer.stop();
}

void IqDeadlines::expireDue()
{
    const qint64 now = m_clock.elapsed();
    // Each entry leaves the queue before its call: the caller may send or clear from inside it.
    while (!m_due.empty() && m_due.front().atMs <= now) {
        const QString id = std::move(m_due.front().id);
        m_due.pop_front();
        m_expire(id);
    }
    arm();
}

void IqDeadlines::arm()
{
    if (m_due.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, m_due.front().atMs - m_clock.elapsed());
    m_timer.start(int(wait));
}

} // namespace Messenger
} // namespace HV
