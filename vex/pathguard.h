#pragma once

#include <filesystem>
#include <string>

namespace LibVex {

// Keeps every path that a meta document names inside the install root: no absolute paths,
// drive letters, "..", empty or "." parts, nothing inside the work folder "__map", no
// symbolic link that leads out of the root, and nothing longer than the file system takes.
class PathGuard
{
public:
    // A name must leave room for "_new" beside it within the file system's 255 bytes.
    static constexpr size_t kMaxNameBytes = 250;
    // With a root of up to 511 bytes and the work folder's names this stays within PATH_MAX.
    static constexpr size_t kMaxPathBytes = 2048;

    PathGuard() = default;
    explicit PathGuard(const std::string& root);

    // Whether a caller's install root may be worked in at all: an empty text, and the
    // filesystem root however it is written or reached through links, are no install root (a
    // run locks, writes and removes in its root).
    static bool UsableRoot(const std::string& root);

    // The record's "folder" as a relative path ("/a\\b.txt" -> "a/b.txt"); false when refused.
    static bool Relative(const std::string& folder, std::string& relative);

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Full(const std::string& relative) const { return m_root / relative; }
    // Creates the parent folders of relative and checks that they really lie inside the root.
    bool PrepareParent(const std::string& relative) const;
    bool PrepareFolder(const std::string& relative) const;
    // True when path, with every link followed, still lies inside the root.
    bool Inside(const std::filesystem::path& path) const;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_canonicalRoot;
};

} // namespace LibVex
