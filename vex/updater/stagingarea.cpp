#include "stagingarea.h"

namespace LibVex {

void StagingArea::Add(const std::string& relPath, const std::string& product, int mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_products[relPath] = StagedFile{relPath, product, mode};
}

std::vector<StagedFile> StagingArea::Files() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<StagedFile> files;
    for (const auto& entry : m_products)
        files.push_back(entry.second);
    return files;
}

void StagingArea::AddFolder(const std::string& relPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders.insert(relPath);
}

std::vector<std::string> StagingArea::Folders() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<std::string>(m_folders.begin(), m_folders.end());
}

void StagingArea::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_products.clear();
    m_folders.clear();
}

} // namespace LibVex
