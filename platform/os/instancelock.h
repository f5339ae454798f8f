#pragma once

#include <QString>

// The client's single-instance marker: an exclusive lock on a file in the user's private
// runtime folder. The kernel drops the lock when the holding process dies, however it dies,
// so a crashed client never blocks the next start. The descriptor is closed on exec, so a
// program started by the holder (the restart, the updater) does not inherit the lock.
class InstanceLock
{
public:
    enum class Result {
        Acquired,      // this object now holds the lock
        HeldElsewhere, // another holder has it
        Unavailable,   // the lock file could not be opened or locked for another reason
    };

    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result acquire();
    // True when this object held the lock and gave it up.
    bool release();
    bool isHeld() const { return m_fd >= 0; }

    QString filePath() const { return m_path; }
    // Where the lock of a name lives; the name is confined to the runtime folder.
    static QString lockFilePath(const QString& name);

private:
    QString m_path;
    int m_fd = -1;
};
