#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace LibVex {

// A new file that is downloaded, decompressed and checked, waiting in the work folder until
// every file of the version is ready and the swap puts them all in place together.
struct StagedFile
{
    std::string relPath; // checked, relative to the client folder
    std::string product; // under "__map/tmp/"
    int mode = -1;       // permission bits the meta document gives, -1 when it gives none
};

// The files of one updater run that passed their checks; filled by the decompression and diff workers.
class StagingArea
{
public:
    // A later product of the same file (the retry pass) replaces the earlier one.
    void Add(const std::string& relPath, const std::string& product, int mode = -1);
    std::vector<StagedFile> Files() const;
    // A folder the version names ("D" records), made only when the files are swapped in.
    void AddFolder(const std::string& relPath);
    std::vector<std::string> Folders() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, StagedFile> m_products; // by relative path
    std::set<std::string> m_folders;
};

} // namespace LibVex
