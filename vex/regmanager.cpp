#include "regmanager.h"

#include <cctype>
#include <filesystem>

namespace LibVex {

namespace {

bool safeNamePart(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return false;
    }
    return true;
}

} // namespace

bool RegManager::Open(const std::string& programFolder, int service, const std::string& environment)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tree.clear();
    m_exists = false;
    m_service = service;
    if (programFolder.empty() || !safeNamePart(environment))
        return false;
    const std::filesystem::path folder = std::filesystem::path(programFolder) / "gamemanifest";
    m_path = (folder / ("gamemanifest_" + std::to_string(service) + "_" + environment + ".zuf")).string();
    std::error_code error;
    if (!std::filesystem::exists(m_path, error))
        return true;
    m_exists = true;
    return LoadFile(m_path);
}

std::string RegManager::GetVersion()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tree.get<std::string>("gameinfo.version", "0");
}

bool RegManager::HasVersion()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<bool>(m_tree.get_optional<std::string>("gameinfo.version"));
}

bool RegManager::SetVersion(const std::string& version)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tree.put("gameinfo.game_no", std::to_string(m_service));
        m_tree.put("gameinfo.version", version);
    }
    return Save();
}

bool RegManager::ExistExceptFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tree.get<std::string>("gameinfo.existexceptfile", "0") == "1";
}

void RegManager::SetExistExceptFile(bool set)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tree.put("gameinfo.existexceptfile", set ? "1" : "0");
}

bool RegManager::Save()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
    if (!SaveFile(m_path))
        return false;
    m_exists = true;
    return true;
}

} // namespace LibVex
