#pragma once

// Received payloads on their way to the host, within the engine's budget, and the two ways to
// take them besides the delivery thread: a look at the next one's size and a read into a
// buffer of the caller's.

#include "datablocks.h"
#include "p2ptypes.h"
#include "queue.h"

#include <chrono>
#include <cstddef>

namespace HV {
namespace P2P {

class UserDataQueue : public hvf::Queue<UDP_USER_DATA>
{
public:
    UserDataQueue(size_t maxElements, size_t maxBytes) : hvf::Queue<UDP_USER_DATA>(maxElements, maxBytes) {}

    // Whether a payload waits, and its length; takes nothing.
    bool TryPopUserData(unsigned* size) const;
    // Takes the front payload into buffer: 0; 9 when it does not fit (it stays queued); -1
    // when none arrived within wait.
    int ReadP2PPacket(void* buffer, unsigned capacity, unsigned* size, P2PID* from, std::chrono::milliseconds wait);
};

} // namespace P2P
} // namespace HV
