#pragma once

namespace HV {
namespace MessengerUI {

// A game the host knows, for the friend lists' game icons.
struct GameInfo
{
    int gameNo = 0;
    char iconUrl[256] = {};  // zero-terminated
    int iconUrlLength = 0;
};

} // namespace MessengerUI
} // namespace HV
