#pragma once

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace LibVex {

// The list files of the work folder "<root>/__map/". Each journal holds one line
// "<version> <num>" per file, appended (and flushed to the kernel) as soon as the step is
// done, so a killed run knows on its next start what it had finished:
//   "__d.out" payload downloaded and checked      "__rd.out" the same in the retry pass
//   "__z.out" file decompressed and in place      "__rz.out" file in place in the retry pass
//   "__p.out" diff applied and file in place      "__c.out"  files the final check refused
// "__cur_<n>": download worker n's resume record (the last file it brought in place); those of
// an earlier run, whatever its number of workers, count as placed on the next start.
// "__curExcept": the files waiting for the retry pass, read back after an interruption.
class WorkLists
{
public:
    enum class Journal { Downloaded, Unzipped, Patched, RetryDownloaded, RetryPlaced, Checked };
    using Key = std::pair<std::string, int>; // version, file number

    WorkLists() = default;
    ~WorkLists();
    WorkLists(const WorkLists&) = delete;
    WorkLists& operator=(const WorkLists&) = delete;

    // Reads what an earlier run left, then opens every list for appending.
    bool OpenListFiles(const std::string& mapFolder);
    // One resume record for each of workers; records of workers beyond them are removed.
    void OpenCurrentFiles(int workers);
    // Truncates and closes the current and except lists (the run is over) and every journal.
    void CloseListFiles();
    void CloseJournals();

    void Append(Journal journal, const std::string& version, int num);
    void AppendChecked(const std::string& line);
    bool IsPlaced(const std::string& version, int num) const;
    bool WasResumed() const { return m_resumed; }

    void AddExcept(const std::string& version, int num);
    const std::set<Key>& EarlierExcepts() const { return m_earlierExcepts; }
    void TruncateExcept();

    // Deletes the journals and the except list an earlier run left in mapFolder.
    static void RemoveJournals(const std::string& mapFolder);

    // The 20-byte resume record: the file number (32-bit) and the version text after it.
    void WriteCurrent(int worker, int num, const std::string& version);

private:
    FILE* Journal(Journal journal) const;
    void ReadCurrentRecords();

    mutable std::mutex m_mutex;
    std::string m_folder;
    FILE* m_journals[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::vector<FILE*> m_current;
    FILE* m_except = nullptr;
    std::set<Key> m_placed;
    std::set<Key> m_earlierExcepts;
    bool m_resumed = false;
};

} // namespace LibVex
