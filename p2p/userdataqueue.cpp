#include "userdataqueue.h"

#include <cstring>

namespace HV {
namespace P2P {

bool UserDataQueue::TryPopUserData(unsigned* size) const
{
    return Peek([size](const UDP_USER_DATA& data) {
        if (size)
            *size = unsigned(data.payload.size());
    });
}

int UserDataQueue::ReadP2PPacket(void* buffer, unsigned capacity, unsigned* size, P2PID* from,
                                 std::chrono::milliseconds wait)
{
    if (!buffer && capacity > 0)
        return P2P_RESULT_BAD_ARGUMENT;
    bool refused = false;
    // The size test and the taking are one step under the queue's lock, so a larger payload
    // that another taker leaves in front can never overrun the buffer.
    const auto data = PopIf(
        wait, [capacity](const UDP_USER_DATA& d) { return d.payload.size() <= capacity; }, refused);
    if (refused)
        return 9;
    if (!data)
        return -1;
    if (!data->payload.empty())
        std::memcpy(buffer, data->payload.data(), data->payload.size());
    if (size)
        *size = unsigned(data->payload.size());
    if (from)
        from->userId = data->senderId;
    return 0;
}

} // namespace P2P
} // namespace HV
