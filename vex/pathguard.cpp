#include "pathguard.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace LibVex {

PathGuard::PathGuard(const std::string& root) : m_root(root)
{
    std::error_code error;
    m_canonicalRoot = fs::weakly_canonical(m_root, error);
    if (error)
        m_canonicalRoot = m_root.lexically_normal();
}

bool PathGuard::UsableRoot(const std::string& root)
{
    if (root.empty())
        return false;
    const fs::path top("/");
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(root, error);
    return fs::path(root).lexically_normal() != top && (error || canonical != top);
}

bool PathGuard::Relative(const std::string& folder, std::string& relative)
{
    std::string text = folder;
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.find('\0') != std::string::npos || text.find(':') != std::string::npos)
        return false; // drive letters and stream names
    if (text.rfind("//", 0) == 0)
        return false; // network paths
    if (!text.empty() && text.front() == '/')
        text.erase(0, 1); // the system appends "folder" to the root, so one leading "/" is usual
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    if (text.empty() || text.size() > kMaxPathBytes)
        return false;

    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('/', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.size() > kMaxNameBytes)
            return false;
        if (first) {
            std::string lower = part;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lower == "__map")
                return false; // the engine's own work folder
            first = false;
        }
        start = end + 1;
    }
    relative = text;
    return true;
}

bool PathGuard::Inside(const fs::path& path) const
{
    std::error_code error;
    const std::string resolved = fs::weakly_canonical(path, error).string();
    if (error)
        return false;
    std::string root = m_canonicalRoot.string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (resolved == root)
        return true;
    const std::string prefix = root == "/" ? root : root + "/";
    return resolved.compare(0, prefix.size(), prefix) == 0;
}

bool PathGuard::PrepareFolder(const std::string& relative) const
{
    const fs::path folder = Full(relative);
    // Check before creating anything, so a planted link cannot make us build folders outside.
    fs::path walk = m_root;
    for (const fs::path& part : fs::path(relative)) {
        walk /= part;
        std::error_code error;
        if (fs::is_symlink(fs::symlink_status(walk, error)) && !Inside(walk))
            return false;
        if (!fs::exists(walk, error))
            break;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code statError;
    if (error && !fs::is_directory(folder, statError))
        return false;
    return Inside(folder);
}

bool PathGuard::PrepareParent(const std::string& relative) const
{
    const fs::path parent = fs::path(relative).parent_path();
    if (parent.empty())
        return Inside(m_root);
    return PrepareFolder(parent.string());
}

} // namespace LibVex
