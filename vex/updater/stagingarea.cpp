#include "stagingarea.h"

namespace LibVex {

void StagingArea::Add(const std::string& relPath, const std::string& product)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_products[relPath] = product;
}

std::vector<StagedFile> StagingArea::Files() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<StagedFile> files;
    for (const auto& entry : m_products)
        files.push_back({entry.first, entry.second});
    return files;
}

void StagingArea::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_products.clear();
}

} // namespace LibVex
