#include "recorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

namespace testplatform {

void Recorder::record(const QString& channel, const RecordedRequest& request)
{
    QMutexLocker lock(&m_mutex);
    m_records[channel].append(request);
    m_changed.wakeAll();
}

QList<RecordedRequest> Recorder::records(const QString& channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_records.value(channel);
}

int Recorder::count(const QString& channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_records.value(channel).size();
}

void Recorder::clear(const QString& channel)
{
    QMutexLocker lock(&m_mutex);
    m_records.remove(channel);
}

void Recorder::clearAll()
{
    QMutexLocker lock(&m_mutex);
    m_records.clear();
}

bool Recorder::waitFor(const QString& channel, int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    const QCoreApplication* app = QCoreApplication::instance();
    const bool pumpEvents = app && QThread::currentThread() == app->thread();
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_records.value(channel).size() >= count)
                return true;
            if (deadline.hasExpired())
                return false;
            if (!pumpEvents) {
                m_changed.wait(&m_mutex, deadline);
                continue;
            }
            const qint64 slice = deadline.isForever() ? 10 : qMin<qint64>(10, deadline.remainingTime());
            m_changed.wait(&m_mutex, QDeadlineTimer(slice));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace testplatform
