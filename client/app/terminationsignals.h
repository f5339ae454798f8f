#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The desktop's session manager, a service manager or the member's own `kill` end the client
// with SIGTERM (and a terminal with SIGINT): the run then ends as a quit from the menu does, so
// that what it leaves only while it runs (forwarding pages, sockets, the shared block) goes
// with it. The handler only writes the signal's number to a pipe; the event loop reads it and
// reports it. One instance at a time; the previous handlers come back with its end.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return bool(m_notifier); }

signals:
    void requested(int signalNumber);

private:
    void readPending();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
