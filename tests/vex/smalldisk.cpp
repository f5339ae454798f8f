#include "smalldisk.h"

#include <QDir>

#include <string>
#include <sys/mount.h>

namespace vextest {

SmallDisk::SmallDisk(const QString& folder, const char* size) : m_folder(folder)
{
    QDir().mkpath(folder);
    const std::string options = std::string("size=") + size;
    m_mounted = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

} // namespace vextest
