#pragma once

// The records and callback interface a host process exchanges with HVP2PLib.

#include <cstdint>
#include <string>

namespace HV {
namespace P2P {

// Results of the facade besides 0 (success) that a host can act on.
enum EP2PResult : int {
    P2P_RESULT_BAD_ARGUMENT = 1,        // a null record, or an operation on an engine that is not running
    P2P_RESULT_LOCAL_HOST_NAME = 2,     // the local host name could not be read
    P2P_RESULT_LOCAL_HOST_ADDRESS = 3,  // the local host name has no IPv4 address
    P2P_RESULT_NOT_LINKED = 8,          // the peer accepted, but no candidate address was selected yet
    P2P_RESULT_LOGGER = 10,             // the logger could not be set up
    P2P_RESULT_SOCKET = 11,             // the UDP socket could not be opened or bound
    P2P_RESULT_PAYLOAD_TOO_LARGE = 12,  // the payload does not fit into one datagram of the link
    P2P_RESULT_SERVER_ADDRESS = 13,     // the STUN or relay server name could not be resolved
    P2P_RESULT_QUEUE_FULL = 14,         // the payloads waiting for this peer's link fill its queue: not sent
    P2P_RESULT_INTERNAL = 15,           // the library could not do it (no memory, no thread): nothing changed
};

// The library does not read the mode: every mode sends the same way.
enum EP2PSend : std::int32_t {
    P2P_SEND_UNRELIABLE = 0,
    P2P_SEND_RELIABLE = 1,
};

struct P2PConfigEntry
{
    std::string name;
    std::uint16_t port = 0;
};

struct P2PConfig
{
    // [0] this user's id and the local UDP port (0: any free port),
    // [1] the STUN server, [2] the relay server.
    P2PConfigEntry entries[3];
    bool traceLog = false;
    std::uint16_t workerPairCount = 1;
};

struct P2PID
{
    std::uint32_t tag = 0;  // the host's own; only copied back in P2PSessionConnectFail
    std::string userId;
};

struct P2PSessionState
{
    std::uint8_t linked = 0;
    std::uint8_t known = 0;
    std::uint8_t relayed = 0;
    std::int32_t port = 0;
};

struct P2PSessionRequest
{
    P2PID peer;
};

struct P2PSessionConnectFail
{
    P2PID peer;
    std::uint8_t error = 4;
};

// Implemented and owned by the host. The library calls it until Finalize returns; the records
// and texts it hands over are valid only during the call. Every user id is the peer's id as the
// host named it. A handler may call Finalize or delete the instance; it returns normally.
class CallBackHandler
{
public:
    virtual ~CallBackHandler() = default;
    virtual void OnP2PSessionRequest(const P2PSessionRequest* request) = 0;
    virtual void OnP2PSessionConnectFail(const P2PSessionConnectFail* failure) = 0;
    virtual void OnP2PSessionClosed(const char* userId, unsigned length) = 0;
    virtual void OnP2PPacketReceived(const char* userId, unsigned idLength, const char* data, unsigned length) = 0;
};

// Carries one signalling text to the host process of toId; the buffers are valid only during the call.
// The library holds none of its locks while it calls it: the host may call any operation from
// inside, Finalize included.
extern "C" {
typedef void (*SysMsgFunc)(const char* fromId, unsigned short fromLength, const char* toId, unsigned short toLength,
                           const char* text, unsigned short textLength);
}

} // namespace P2P
} // namespace HV
