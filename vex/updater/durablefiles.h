#pragma once

#include <string>

namespace LibVex {

// What a change of the client folder needs to survive a kill or a power loss: bytes and
// folder entries forced to the disk, and a second name for a file kept without a moment in
// which the file has none.
class DurableFiles
{
public:
    // fsync of a file's bytes; false when it cannot be opened or synced.
    static bool SyncFile(const std::string& path);
    // fsync of a folder, so the names made, renamed or removed in it are on the disk.
    static bool SyncFolder(const std::string& path);
    // Gives the file at target the second name keep (a hard link; a synced copy where the
    // file system has no links). A name already at keep is an error.
    static bool KeepAs(const std::string& target, const std::string& keep);
    // True when both names lead to the same file.
    static bool SameFile(const std::string& a, const std::string& b);
    // Writes text to path through a synced temporary file renamed over it.
    static bool WriteWhole(const std::string& path, const std::string& text, int mode);
};

} // namespace LibVex
