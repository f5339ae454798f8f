#pragma once

#include "vex/pathguard.h"
#include "vex/updater/stagingarea.h"

#include <string>
#include <vector>

namespace LibVex {

// Puts the staged files of a version in place as one change that a failure, a stop or a kill
// at any moment cannot leave half done. The journal "__map/__swap.out" holds
//   plan
//   <1 when the file existed, else 0> <relative path>      one line per file
//   swap                                                   renames begin
//   commit                                                 the new version is whole
// Each replaced file is first moved aside to "<name>_old" (a copy left by an earlier run is
// deleted before), then the new file is renamed into its place. Until "commit" every step can
// be undone from the journal and what lies on disk: a moved-aside file goes back, a file that
// did not exist before goes away. The next run undoes an uncommitted swap before anything else.
class SwapJournal
{
public:
    SwapJournal(PathGuard guard, const std::string& mapFolder);

    // Undoes what an earlier, unfinished swap changed and forgets a finished one; true when
    // the client folder holds no half-done swap any more.
    bool Recover();
    // Moves every staged file into place. On false the folder may be half changed: call
    // Rollback. why tells what failed (an OS error text and the file).
    bool Swap(const std::vector<StagedFile>& files, std::string& why);
    // Puts every file replaced by this swap back and removes the new ones; idempotent.
    void Rollback();
    // The swap is final: later failures no longer undo it.
    bool Commit();
    bool Swapping() const { return m_swapping; }
    std::string Path() const { return m_path; }

private:
    struct Entry
    {
        bool hadOld = false;
        std::string relPath;
    };
    bool Prepare(const std::vector<StagedFile>& files, std::string& why);
    bool WritePlan();
    bool Append(const char* line);
    void Undo(const std::vector<Entry>& entries);

    PathGuard m_guard;
    std::string m_mapFolder;
    std::string m_path;
    std::vector<Entry> m_entries;
    bool m_swapping = false;
};

} // namespace LibVex
