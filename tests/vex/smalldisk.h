#pragma once

#include <QString>

namespace vextest {

// A small tmpfs mounted on folder, as a full disk; unmounted when the test ends. Mounting needs
// root: tests skip when mounted() is false.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, const char* size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace vextest
