#include "devicelist.h"

#include <algorithm>

namespace HV::Voice {

DeviceList::DeviceList(std::vector<std::wstring> names)
    : m_names(std::move(names))
{
}

int DeviceList::GetCount() const
{
    return static_cast<int>(m_names.size());
}

std::wstring DeviceList::GetName(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return m_names[static_cast<size_t>(index)];
}

bool DeviceList::Contains(const std::wstring& name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

} // namespace HV::Voice
