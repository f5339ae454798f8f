#include "swapjournal.h"

#include "vex/updater/durablefiles.h"
#include "vex/updater/faulthold.h"
#include "vex/updater/updatersettings.h"

#include "vex/filemanager.h"
#include "vex/vexlog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace LibVex {

namespace {

constexpr const char* kWhere = "LibVex::SwapJournal";

bool present(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string oldName(const std::string& target) { return target + "_old"; }

std::string failure(const char* what, const std::string& file, int error)
{
    return std::string(what) + " " + file + " : " + std::strerror(error);
}

const char* prefixOf(int kind) { return kind == 0 ? "d " : (kind == 1 ? "0 " : "1 "); }

} // namespace

SwapJournal::SwapJournal(PathGuard guard, const std::string& mapFolder)
    : m_guard(std::move(guard)), m_mapFolder(mapFolder), m_path(mapFolder + "/__swap.out")
{
}

bool SwapJournal::Recover()
{
    // Only a real work folder of the root holds our journal; a link in its place is refused
    // later by the work folder's own check.
    m_found = false;
    struct stat folder {};
    if (::lstat(m_mapFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return true;
    std::ifstream in(m_path);
    if (!in)
        return true;
    m_found = true;
    std::string line;
    std::vector<Entry> entries;
    bool planned = false;
    bool swapping = false;
    bool committed = false;
    while (std::getline(in, line)) {
        if (line == "plan")
            planned = true;
        else if (line == "swap")
            swapping = planned;
        else if (line == "commit")
            committed = swapping;
        else if (planned && !swapping && line.size() > 2 && line[1] == ' ' && std::strchr("d01", line[0])) {
            Entry entry;
            entry.kind = line[0] == 'd' ? Entry::Folder : (line[0] == '1' ? Entry::ReplacedFile : Entry::NewFile);
            // The journal lies in the client folder; its paths are held to the same rules as
            // those of a meta document.
            if (PathGuard::Relative(line.substr(2), entry.relPath))
                entries.push_back(entry);
        }
    }
    in.close();
    if (swapping && !committed) {
        VexLog::Info(kWhere, "undo an unfinished swap of %d entries", static_cast<int>(entries.size()));
        if (!Undo(entries))
            return false; // the journal stays for the next try
        SyncFolders(entries);
    } else if (committed) {
        DropKeptCopies(entries); // a run killed right after its commit
    }
    std::remove(m_path.c_str());
    DurableFiles::SyncFolder(m_mapFolder);
    return !present(m_path);
}

bool SwapJournal::PlanFolders(const std::string& relPath, bool self, std::string& why)
{
    std::vector<std::string> chain;
    fs::path walk;
    for (const fs::path& part : fs::path(relPath))
        chain.push_back((walk /= part).generic_string());
    if (!self)
        chain.pop_back();
    for (const std::string& folder : chain) {
        const fs::path full = m_guard.Full(folder);
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) {
            const bool planned = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
                return e.kind == Entry::Folder && e.relPath == folder;
            });
            if (!planned)
                m_entries.push_back({Entry::Folder, folder});
            continue;
        }
        std::error_code error;
        if (!m_guard.Inside(full) || !fs::is_directory(full, error)) {
            why = "folder outside the install root or not a folder : " + folder;
            return false;
        }
    }
    return true;
}

bool SwapJournal::Prepare(const std::vector<StagedFile>& files, const std::vector<std::string>& folders,
                          std::string& why)
{
    m_entries.clear();
    for (const std::string& folder : folders) {
        if (!PlanFolders(folder, true, why))
            return false;
    }
    for (const StagedFile& file : files) {
        if (file.relPath.find_first_of("\r\n") != std::string::npos) {
            why = "file name cannot be journalled : " + file.relPath;
            return false;
        }
        if (!PlanFolders(file.relPath, false, why))
            return false;
    }
    for (const StagedFile& file : files) {
        const std::string target = m_guard.Full(file.relPath).string();
        const std::string old = oldName(target);
        // The copy an earlier run moved aside goes first, so that only this run's copies are
        // ever moved back.
        if (present(old) && ::unlink(old.c_str()) != 0) {
            why = failure("cannot delete", old, errno);
            return false;
        }
        struct stat st {};
        const bool exists = ::lstat(target.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            why = "a folder is in the place of " + file.relPath;
            return false;
        }
        m_entries.push_back({exists ? Entry::ReplacedFile : Entry::NewFile, file.relPath});
    }
    return true;
}

bool SwapJournal::WritePlan()
{
    std::string text = "plan\n";
    for (const Entry& entry : m_entries)
        text += prefixOf(entry.kind) + entry.relPath + "\n";
    text += "swap\n";
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok && DurableFiles::SyncFolder(m_mapFolder);
}

bool SwapJournal::Append(const char* line)
{
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string text = std::string(line) + "\n";
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SwapJournal::SyncStaged(const std::vector<StagedFile>& files, std::string& why) const
{
    // The new bytes are on the disk before the plan says the swap has begun, so a power loss
    // after the commit cannot leave a new file empty.
    std::set<std::string> folders;
    for (const StagedFile& file : files) {
        if (!DurableFiles::SyncFile(file.product)) {
            why = failure("cannot sync", file.product, errno);
            return false;
        }
        folders.insert(fs::path(file.product).parent_path().string());
    }
    for (const std::string& folder : folders) {
        if (!DurableFiles::SyncFolder(folder)) {
            why = failure("cannot sync", folder, errno);
            return false;
        }
    }
    return true;
}

bool SwapJournal::PutInPlace(const Entry& entry, const StagedFile& file, int replaced, std::string& why)
{
    // Checked again right before the renames: no link may carry a file out of the root.
    if (!m_guard.PrepareParent(entry.relPath)) {
        why = "folder outside the install root : " + entry.relPath;
        return false;
    }
    const std::string target = m_guard.Full(entry.relPath).string();
    struct stat st {};
    // A replaced file keeps its permissions (a replaced program stays runnable) and gains the
    // execute bits the meta document gives; a new file takes the document's mode.
    const mode_t given = file.mode >= 0 ? static_cast<mode_t>(file.mode) : 0;
    if (entry.kind == Entry::ReplacedFile && ::stat(target.c_str(), &st) == 0)
        ::chmod(file.product.c_str(), (st.st_mode & 07777) | (given & 0111));
    else if (file.mode >= 0)
        ::chmod(file.product.c_str(), given);
    if (entry.kind == Entry::ReplacedFile) {
        if (!DurableFiles::KeepAs(target, oldName(target))) {
            why = failure("cannot keep", target, errno);
            return false;
        }
        FaultHold::At("swap", replaced);
    }
    // One rename over the target: the old file or the new one is there at every instant.
    if (!FileManager::PutInPlace(file.product, target)) {
        why = failure("file replace fail :", target, errno);
        return false;
    }
    VexLog::Info(kWhere, "replaced : %s", entry.relPath.c_str());
    return true;
}

bool SwapJournal::Swap(const std::vector<StagedFile>& files, const std::vector<std::string>& folders,
                       std::string& why)
{
    if (!Prepare(files, folders, why) || !SyncStaged(files, why))
        return false;
    if (!WritePlan()) {
        why = failure("cannot write", m_path, errno);
        std::remove(m_path.c_str());
        return false;
    }
    m_swapping = true;
    for (const Entry& entry : m_entries) {
        if (entry.kind != Entry::Folder)
            continue;
        const std::string folder = m_guard.Full(entry.relPath).string();
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            why = failure("create directory fail :", folder, errno);
            return false;
        }
    }
    std::map<std::string, StagedFile> products;
    for (const StagedFile& file : files)
        products[file.relPath] = file;
    int replaced = 0;
    for (const Entry& entry : m_entries) {
        if (entry.kind == Entry::Folder)
            continue;
        if (entry.kind == Entry::ReplacedFile)
            ++replaced;
        if (!PutInPlace(entry, products[entry.relPath], replaced, why))
            return false;
    }
    SyncFolders(m_entries);
    return true;
}

void SwapJournal::SyncFolders(const std::vector<Entry>& entries) const
{
    std::set<std::string> folders{m_guard.Root().string()};
    for (const Entry& entry : entries)
        folders.insert(m_guard.Full(entry.relPath).parent_path().string());
    for (const std::string& folder : folders)
        DurableFiles::SyncFolder(folder);
}

void SwapJournal::DropKeptCopies(const std::vector<Entry>& entries) const
{
    for (const Entry& entry : entries) {
        if (entry.kind != Entry::ReplacedFile || UpdaterSettings::KeepsOldCopy(entry.relPath))
            continue;
        const fs::path full = m_guard.Full(entry.relPath);
        if (m_guard.Inside(full.parent_path()))
            ::unlink(oldName(full.string()).c_str());
    }
}

bool SwapJournal::Undo(const std::vector<Entry>& entries)
{
    bool whole = true;
    // Files first, then the folders made for them, deepest first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const fs::path full = m_guard.Full(it->relPath);
        if (it->kind == Entry::Folder || !m_guard.Inside(full.parent_path()))
            continue;
        const std::string target = full.string();
        if (it->kind == Entry::ReplacedFile) {
            const std::string old = oldName(target);
            // Present only once this swap kept the file (earlier copies went first). Killed
            // between keeping and replacing, both names lead to the old file: rename would do
            // nothing there, so the second name goes.
            if (present(old) && DurableFiles::SameFile(old, target)) {
                if (::unlink(old.c_str()) != 0)
                    whole = false;
            } else if (present(old) && std::rename(old.c_str(), target.c_str()) != 0) {
                VexLog::Error(__FILE__, __LINE__, "cannot move back %s : %d", target.c_str(), errno);
                whole = false;
            }
        } else if (present(target) && ::unlink(target.c_str()) != 0) {
            VexLog::Error(__FILE__, __LINE__, "cannot remove new file %s : %d", target.c_str(), errno);
            whole = false;
        }
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const fs::path full = m_guard.Full(it->relPath);
        if (it->kind == Entry::Folder && m_guard.Inside(full.parent_path()))
            ::rmdir(full.c_str()); // only when empty: nothing but the swap's own files were in it
    }
    return whole;
}

void SwapJournal::Rollback()
{
    if (!m_swapping)
        return;
    VexLog::Info(kWhere, "undo the swap of %d entries", static_cast<int>(m_entries.size()));
    // What cannot be undone now stays journalled: the next run tries again before anything else.
    if (Undo(m_entries)) {
        SyncFolders(m_entries);
        std::remove(m_path.c_str());
    }
    m_swapping = false;
}

bool SwapJournal::Pending() const { return !m_committed && (m_swapping || present(m_path)); }

bool SwapJournal::Commit()
{
    if (!m_swapping)
        return true;
    FaultHold::At("commit");
    const bool ok = Append("commit");
    if (ok) {
        m_swapping = false;
        m_committed = true;
        DropKeptCopies(m_entries);
    }
    return ok;
}

} // namespace LibVex
