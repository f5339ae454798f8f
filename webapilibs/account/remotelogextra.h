#pragma once

#include <string>
#include <vector>

// Named extra values of one usage record: the i-th name belongs to the i-th value. Sent as
// "action_info" only when there are names and exactly as many values.
struct RemoteLogExtra
{
    std::vector<std::string> names;
    std::vector<std::string> values;
};
