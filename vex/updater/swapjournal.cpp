#include "swapjournal.h"

#include "vex/filemanager.h"
#include "vex/vexlog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

SwapJournal::SwapJournal(PathGuard guard, const std::string& mapFolder)
    : m_guard(std::move(guard)), m_mapFolder(mapFolder), m_path(mapFolder + "/__swap.out")
{
}

bool SwapJournal::Recover()
{
    // Only a real work folder of the root holds our journal; a link in its place is refused
    // later by the work folder's own check.
    struct stat folder {};
    if (::lstat(m_mapFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return true;
    std::ifstream in(m_path);
    if (!in)
        return true;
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
        else if (planned && !swapping && line.size() > 2 && (line[0] == '0' || line[0] == '1') && line[1] == ' ') {
            Entry entry;
            entry.hadOld = line[0] == '1';
            // The journal lies in the client folder; its paths are held to the same rules as
            // those of a meta document.
            if (PathGuard::Relative(line.substr(2), entry.relPath))
                entries.push_back(entry);
        }
    }
    in.close();
    if (swapping && !committed) {
        VexLog::Info(kWhere, "undo an unfinished swap of %d files", static_cast<int>(entries.size()));
        Undo(entries);
    }
    std::remove(m_path.c_str());
    return !present(m_path);
}

bool SwapJournal::Prepare(const std::vector<StagedFile>& files, std::string& why)
{
    m_entries.clear();
    for (const StagedFile& file : files) {
        if (file.relPath.find_first_of("\r\n") != std::string::npos) {
            why = "file name cannot be journalled : " + file.relPath;
            return false;
        }
        if (!m_guard.PrepareParent(file.relPath)) {
            why = "folder outside the install root : " + file.relPath;
            return false;
        }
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
        m_entries.push_back({exists, file.relPath});
    }
    return true;
}

bool SwapJournal::WritePlan()
{
    std::string text = "plan\n";
    for (const Entry& entry : m_entries)
        text += std::string(entry.hadOld ? "1 " : "0 ") + entry.relPath + "\n";
    text += "swap\n";
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

bool SwapJournal::Swap(const std::vector<StagedFile>& files, std::string& why)
{
    if (!Prepare(files, why))
        return false;
    if (!WritePlan()) {
        why = failure("cannot write", m_path, errno);
        std::remove(m_path.c_str());
        return false;
    }
    m_swapping = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const Entry& entry = m_entries[i];
        const std::string target = m_guard.Full(entry.relPath).string();
        struct stat st {};
        // A replaced file keeps its permissions, so a replaced program stays runnable.
        if (entry.hadOld && ::stat(target.c_str(), &st) == 0)
            ::chmod(files[i].product.c_str(), st.st_mode & 07777);
        if (entry.hadOld && std::rename(target.c_str(), oldName(target).c_str()) != 0) {
            why = failure("cannot move aside", target, errno);
            return false;
        }
        if (!FileManager::PutInPlace(files[i].product, target)) {
            why = failure("file replace fail :", target, errno);
            return false;
        }
        VexLog::Info(kWhere, "replaced : %s", entry.relPath.c_str());
    }
    return true;
}

void SwapJournal::Undo(const std::vector<Entry>& entries)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::string target = m_guard.Full(it->relPath).string();
        if (!m_guard.Inside(m_guard.Full(it->relPath).parent_path()))
            continue;
        if (it->hadOld) {
            const std::string old = oldName(target);
            // Present only once this swap moved the file aside (earlier copies went first).
            if (present(old) && std::rename(old.c_str(), target.c_str()) != 0)
                VexLog::Error(__FILE__, __LINE__, "cannot move back %s : %d", target.c_str(), errno);
        } else if (present(target) && ::unlink(target.c_str()) != 0) {
            VexLog::Error(__FILE__, __LINE__, "cannot remove new file %s : %d", target.c_str(), errno);
        }
    }
}

void SwapJournal::Rollback()
{
    if (!m_swapping)
        return;
    VexLog::Info(kWhere, "undo the swap of %d files", static_cast<int>(m_entries.size()));
    Undo(m_entries);
    std::remove(m_path.c_str());
    m_swapping = false;
}

bool SwapJournal::Commit()
{
    if (!m_swapping)
        return true;
    const bool ok = Append("commit");
    if (ok)
        m_swapping = false;
    return ok;
}

} // namespace LibVex
