#include "startedprocesses.h"

#include "resolvedpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/types.h>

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

qint64 StartedProcesses::peerPid(const QLocalSocket* socket)
{
    if (!socket || socket->socketDescriptor() < 0)
        return 0;
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof(credentials))
        return 0;
    return credentials.pid;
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

bool StartedProcesses::isKnownHelper(qint64 pid, const QString& programFolder) const
{
    if (isStartedByClient(pid))
        return true;
    if (programFolder.isEmpty())
        return false;
    return ResolvedPath::liesInside(QStringLiteral("/proc/%1/exe").arg(pid), programFolder);
}

bool StartedProcesses::isClientProgram(const QLocalSocket* socket)
{
    const qint64 pid = peerPid(socket);
    if (pid <= 0)
        return false;
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !program.isEmpty() && program == own;
}

bool StartedProcesses::isTrustedGame(const QLocalSocket* socket) const
{
    const qint64 pid = peerPid(socket);
    return pid > 0 && isStartedByClient(pid);
}

bool StartedProcesses::isTrustedHelper(const QLocalSocket* socket, const QString& programFolder) const
{
    const qint64 pid = peerPid(socket);
    return pid > 0 && isKnownHelper(pid, programFolder);
}
