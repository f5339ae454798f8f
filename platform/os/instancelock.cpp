#include "instancelock.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString confinedName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                           || c == '_' || c == '-' || c == '.';
        safe += plain ? c : QChar('_');
    }
    if (safe.isEmpty() || safe.startsWith('.'))
        safe.prepend('_');
    return safe;
}

} // namespace

InstanceLock::InstanceLock(const QString& name)
    : m_path(lockFilePath(name))
{
}

InstanceLock::~InstanceLock()
{
    release();
}

QString InstanceLock::lockFilePath(const QString& name)
{
    // Qt makes a private 0700 folder when XDG_RUNTIME_DIR is missing.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir + '/' + confinedName(name) + ".lock";
}

InstanceLock::Result InstanceLock::acquire()
{
    if (isHeld())
        return Result::Acquired;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

bool InstanceLock::release()
{
    if (!isHeld())
        return false;
    const bool unlocked = ::flock(m_fd, LOCK_UN) == 0;
    ::close(m_fd);
    m_fd = -1;
    return unlocked;
}
