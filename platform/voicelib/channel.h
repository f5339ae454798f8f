#pragma once

#include <string>

namespace HV::Voice {

// One channel of the voice server as last reported.
class Channel
{
public:
    unsigned GetId() const { return id; }
    std::wstring GetName() const { return name; }
    unsigned GetParent() const { return parent; }

    unsigned id = 0;
    unsigned parent = 0;
    std::wstring name;
    bool temporary = false;
};

} // namespace HV::Voice
