#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

namespace HV {
namespace Messenger {

// The time-outs of the requests a session has sent. Every request waits the same time, so their
// deadlines come in the order they were sent and one timer, set for the earliest, serves all of
// them: a sign-in with thousands of friends sends thousands of requests, and a timer each kept
// every one of them armed long after its answer had come.
class IqDeadlines : public QObject
{
    Q_OBJECT

public:
    using Expire = std::function<void(const QString& id)>;

    // `expire` is called with each request's id once its time is up, whether or not it was
    // answered meanwhile; the caller knows which are still open.
    IqDeadlines(int timeoutMs, Expire expire, QObject* parent = nullptr);

    void add(const QString& id);
    void clear();
    int waiting() const { return int(m_due.size()); }

private:
    struct Due
    {
        qint64 atMs;
        QString id;
    };

    void expireDue();
    void arm();

    const int m_timeoutMs;
    const Expire m_expire;
    std::deque<Due> m_due;  // in the order sent, so the earliest first
    QElapsedTimer m_clock;  // monotonic: a step of the wall clock moves no deadline
    QTimer m_timer{this};
};

} // namespace Messenger
} // namespace HV
