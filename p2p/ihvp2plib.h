#pragma once

// What a host process sees of HVP2PLib: the interface and the one exported factory.

#include "p2p/p2ptypes.h"

namespace HV {
namespace P2P {

class IHVP2PLib
{
public:
    virtual int Initialize(P2PConfig* config, CallBackHandler* handler, SysMsgFunc sysMsg) = 0;
    virtual void Finalize() = 0;
    virtual int SendP2PPacket(const P2PID* peer, const void* data, unsigned int size, EP2PSend mode) = 0;
    virtual int AcceptP2PSessionWithUser(const P2PID* peer) = 0;
    virtual int CloseP2PSessionWithUser(const P2PID* peer) = 0;
    virtual int GetP2PSessionState(const P2PID* peer, P2PSessionState* state) = 0;
    virtual bool IsP2PPacket(const char* text, unsigned int size) = 0;
    virtual bool SetP2PPacket(const char* fromId, int fromLength, const char* text, unsigned int size) = 0;
    // After the eight operations, so that their places stay where hosts expect them: deleting the
    // instance finalizes a running engine and releases it.
    virtual ~IHVP2PLib() = default;
};

} // namespace P2P
} // namespace HV

extern "C" {
// Each call makes an instance with its own engine; null only when it cannot be allocated.
__attribute__((visibility("default"))) HV::P2P::IHVP2PLib* CreateHVP2PLibInstance();
typedef HV::P2P::IHVP2PLib* (*CreateHVP2PLibInstanceFunc)();
}
