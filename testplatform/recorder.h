#pragma once

#include "testplatform/recordedrequest.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

namespace testplatform {

// Requests of interest, kept per channel ("auth", "usagelog", ...) for tests to assert on.
// Services record from their worker threads; tests read from theirs.
class Recorder
{
public:
    void record(const QString& channel, const RecordedRequest& request);
    QList<RecordedRequest> records(const QString& channel) const;
    int count(const QString& channel) const;
    void clear(const QString& channel);
    void clearAll();

    // Waits until the channel holds at least count records or the time is up. On a thread with
    // a Qt event loop (the GUI thread of a test) it keeps that loop running meanwhile, so a
    // client sending asynchronously from the same thread is not starved.
    bool waitFor(const QString& channel, int count, int timeoutMs) const;

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_changed;
    QMap<QString, QList<RecordedRequest>> m_records;
};

} // namespace testplatform
