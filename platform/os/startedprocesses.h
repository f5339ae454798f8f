#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// Which processes at the other end of a local socket may receive the member's tokens: the
// client itself, the processes it started (games, the overlay host, the repair tool) and their
// descendants. Where a program lies earns nothing: the member can write the program folder, and
// so can anything the member runs. Identities come from the kernel (SO_PEERCRED, /proc), never
// from what a peer says. GUI thread.
class StartedProcesses
{
public:
    static StartedProcesses& instance();

    // A process id is kept with the start time of its process, so that an id the system hands
    // to a later process after ours has ended is not mistaken for ours.
    void add(qint64 pid);
    void remove(qint64 pid);
    bool contains(qint64 pid) const;

    // The parent of a process; 0 when it cannot be read.
    static qint64 parentPid(qint64 pid);
    // The kernel's start time of a process (clock ticks since boot); 0 when it cannot be read.
    static quint64 startTime(qint64 pid);

    // The client itself, a process it started, or a descendant of either.
    bool isStartedByClient(qint64 pid) const;

    // The process runs the client's own program (a second start handing over its URL).
    static bool isClientProgram(qint64 pid);

private:
    StartedProcesses() = default;

    QHash<qint64, quint64> m_pids;
};
