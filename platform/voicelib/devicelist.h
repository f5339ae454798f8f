#pragma once

#include <string>
#include <vector>

namespace HV::Voice {

// Names of the sound devices of one direction, in the order the system lists them.
class DeviceList
{
public:
    DeviceList() = default;
    explicit DeviceList(std::vector<std::wstring> names);

    int GetCount() const;
    // Empty for an index out of range.
    std::wstring GetName(int index) const;
    bool Contains(const std::wstring& name) const;

private:
    std::vector<std::wstring> m_names;
};

} // namespace HV::Voice
