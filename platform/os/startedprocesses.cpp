#include "startedprocesses.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>


namespace {

// Deep enough for any launcher chain, short enough to end on a loop in what /proc tells.
constexpr int kMaxAncestry = 64;

} // namespace

StartedProcesses& StartedProcesses::instance()
{
    static StartedProcesses processes;
    return processes;
}

namespace {

// The fields of /proc/<pid>/stat after the program name, which may hold anything and is read
// past its last ')'.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    return line.mid(nameEnd + 1).trimmed().split(' ');
}

} // namespace

void StartedProcesses::add(qint64 pid)
{
    const quint64 started = startTime(pid);
    if (pid > 0 && started != 0)
        m_pids.insert(pid, started);
}

bool StartedProcesses::contains(qint64 pid) const
{
    const auto it = m_pids.find(pid);
    return it != m_pids.end() && it.value() == startTime(pid);
}

quint64 StartedProcesses::startTime(qint64 pid)
{
    // Field 22 of the line, the 20th after the name.
    const QList<QByteArray> fields = statFields(pid);
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}

void StartedProcesses::remove(qint64 pid)
{
    m_pids.remove(pid);
}

qint64 StartedProcesses::parentPid(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

bool StartedProcesses::isStartedByClient(qint64 pid) const
{
    const qint64 self = QCoreApplication::applicationPid();
    for (int depth = 0; pid > 1 && depth < kMaxAncestry; ++depth) {
        if (pid == self || contains(pid))
            return true;
        pid = parentPid(pid);
    }
    return false;
}

bool StartedProcesses::isClientProgram(qint64 pid)
{
    if (pid <= 0)
        return false;
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !program.isEmpty() && program == own;
}
