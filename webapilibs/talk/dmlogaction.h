#pragma once

#include <string>

// The action codes the messenger sends to the usage-log controller. The controller itself
// sends whatever text it is given; the table only names the codes in one place.
struct DMLogAction
{
    int id;
    std::string key;
};

constexpr int kDMLogActionCount = 62;
// Ids run 0..61 in order; 14 and 25 both carry "chatroom.quit".
extern const DMLogAction kDMLogActions[kDMLogActionCount];
