#include "idlechecker.h"

#include "inputidletime.h"

#include <QDebug>

IdleChecker::IdleChecker(quint32 thresholdMs, IdleSource source)
    : m_threshold(thresholdMs), m_source(std::move(source))
{
    if (!m_source)
        m_source = [] { return InputIdleTime::instance().idleMilliseconds(); };
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &IdleChecker::slot_OnTimer);
    m_timer.start();
}

IdleChecker::~IdleChecker() { m_timer.stop(); }

void IdleChecker::slot_OnTimer()
{
    const quint32 idle = m_source();
    if (idle < m_threshold) {
        if (!m_active) {
            m_active = true;
            qDebug() << "--online";
            emit signal_OnActive();
        }
    } else if (m_active) {
        qDebug() << "--away";
        m_active = false;
        emit signal_OnIdle();
    }
}
