#pragma once

#include <filesystem>
#include <string>

namespace LibVex {

// Keeps every path that a meta document names inside the install root: no absolute paths,
// drive letters, "..", empty or "." parts, nothing inside the work folder "__map", and no
// symbolic link that leads out of the root.
class PathGuard
{
public:
    PathGuard() = default;
    explicit PathGuard(const std::string& root);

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
