#include "sharedmemory.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarn::os {

namespace {

QString normalisedName(const QString& name)
{
    const QString withSlash = name.startsWith('/') ? name : '/' + name;
    if (withSlash.size() < 2 || withSlash.indexOf('/', 1) >= 0 || withSlash.size() > 255)
        return {};
    return withSlash;
}

// Closes the descriptor on every way out; the mapping outlives it.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

SharedMemory::SharedMemory(const QString& name, std::size_t size)
    : m_name(normalisedName(name))
    , m_size(size)
{
    if (m_name.isEmpty() || m_size == 0) {
        qWarning("SharedMemory: refused the block name \"%s\" of %zu bytes", qPrintable(name), size);
        return;
    }
    if (!attach())
        qWarning("SharedMemory: cannot map %s: %s", qPrintable(m_name), strerror(errno));
}

SharedMemory::~SharedMemory()
{
    if (m_data)
        ::munmap(m_data, m_size);
    if (m_creator)
        ::shm_unlink(QFile::encodeName(m_name).constData());
}

bool SharedMemory::attach()
{
    const QByteArray name = QFile::encodeName(m_name);
    Descriptor block;
    block.fd = ::shm_open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    m_creator = block.fd >= 0;
    if (!m_creator && errno == EEXIST)
        block.fd = ::shm_open(name.constData(), O_RDWR | O_CLOEXEC, 0);
    if (block.fd < 0)
        return false;

    const auto fail = [&](int error) {
        if (m_creator)
            ::shm_unlink(name.constData());
        m_creator = false;
        errno = error;
        return false;
    };
    struct stat info{};
    if (::fstat(block.fd, &info) != 0)
        return fail(errno);
    // A block of the same name made by someone else could be read by them: stay away from it.
    if (info.st_uid != ::geteuid())
        return fail(EPERM);
    if (::fchmod(block.fd, 0600) != 0)
        return fail(errno);
    if (info.st_size < off_t(m_size) && ::ftruncate(block.fd, off_t(m_size)) != 0)
        return fail(errno);
    void* mapped = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, block.fd, 0);
    if (mapped == MAP_FAILED)
        return fail(errno);
    m_data = mapped;
    return true;
}

} // namespace quarn::os
