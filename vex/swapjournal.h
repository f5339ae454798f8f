#pragma once

#include "vex/pathguard.h"
#include "vex/updater/stagingarea.h"

#include <string>
#include <vector>

namespace LibVex {

// Puts the staged files of a version in place as one change that a failure, a stop or a kill
// at any moment cannot leave half done. The journal "__map/__swap.out" holds
//   plan
//   d <relative path>                                      a folder the swap makes
//   <1 when the file existed, else 0> <relative path>      one line per file
//   swap                                                   changes begin
//   commit                                                 the new version is whole
// The staged files and their folder are synced before the plan is written. The missing folders
// are made first; then each replaced file gets the second name "<name>_old" (a hard link; a
// copy left by an earlier run is deleted before the plan is written) and the new file is
// renamed over it, so no instant exists at which the file is missing. The renames are synced
// before "commit". Until "commit" every step can be undone from the journal and what lies on
// disk: a kept file goes back, a file or folder that did not exist before goes away. After
// "commit" the kept copies go, but the updater program's (it may be the running one). The
// next run settles an unfinished swap before anything else.
class SwapJournal
{
public:
    SwapJournal(PathGuard guard, const std::string& mapFolder);

    // Undoes what an earlier, uncommitted swap changed and finishes a committed one; true when
    // the client folder holds no half-done swap any more.
    bool Recover();
    // True when the last Recover found a journal (the run before did not end cleanly).
    bool FoundJournal() const { return m_found; }
    // Makes the folders and moves every staged file into place. On false the folder may be
    // half changed: call Rollback. why tells what failed (an OS error text and the file).
    bool Swap(const std::vector<StagedFile>& files, const std::vector<std::string>& folders, std::string& why);
    // Puts every file replaced by this swap back and removes the new files and folders; what
    // cannot be undone now stays in the journal for the next run.
    void Rollback();
    // The swap is final: later failures no longer undo it; the kept copies go.
    bool Commit();
    // True while the journal holds a swap that is not yet undone or committed.
    bool Pending() const;
    std::string Path() const { return m_path; }

private:
    struct Entry
    {
        enum Kind { Folder, NewFile, ReplacedFile } kind = NewFile;
        std::string relPath;
    };
    bool Prepare(const std::vector<StagedFile>& files, const std::vector<std::string>& folders, std::string& why);
    bool PlanFolders(const std::string& relPath, bool self, std::string& why);
    bool WritePlan();
    bool Append(const char* line);
    bool Undo(const std::vector<Entry>& entries); // false when a step could not be undone
    bool SyncStaged(const std::vector<StagedFile>& files, std::string& why) const;
    bool PutInPlace(const Entry& entry, const StagedFile& file, int replaced, std::string& why);
    void SyncFolders(const std::vector<Entry>& entries) const;
    void DropKeptCopies(const std::vector<Entry>& entries) const;

    PathGuard m_guard;
    std::string m_mapFolder;
    std::string m_path;
    std::vector<Entry> m_entries;
    bool m_swapping = false;
    bool m_committed = false;
    bool m_found = false;
};

} // namespace LibVex
