#pragma once

// The start and close packets as the engine writes and reads them through the host's signalling:
// written from what this side knows of itself, read only when they name the user the host's
// messenger delivered them from.

#include "p2pinfo.h"
#include "p2pusermgr.h"
#include "packets.h"

#include <string>

namespace HV {
namespace P2P {

class SignallingPackets
{
public:
    // What this side announces in its start packets.
    struct Self
    {
        std::string id;
        P2PAddress local;
        P2PAddress pub;
        P2PAddress relay;
    };

    // A start request (no answered nonce) or the acknowledgement of the request that carried it.
    static void WriteStart(const Self& self, const std::string& nonce, const std::string* answeredNonce,
                           REQ_P2P_START& request, ACK_P2P_START& acknowledgement);
    static bool ReadStart(const std::string& text, const std::string& senderId, REQ_P2P_START& packet);
    static bool ReadClose(const std::string& text, const std::string& senderId);
    // Makes the peer's record from its start packet (which must outlive the call).
    static P2PUserMgr::MakeRecord RecordOf(const REQ_P2P_START& packet, bool accepted, bool trace);
};

} // namespace P2P
} // namespace HV
