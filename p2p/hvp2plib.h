#pragma once

#include "p2p/ihvp2plib.h"

#include <memory>

namespace HV {
namespace P2P {

class CHVp2p;

// The facade a host drives; each instance has its own engine, so a second instance in one
// process neither orphans nor disturbs the first.
class HVP2PLib : public IHVP2PLib
{
public:
    HVP2PLib();
    ~HVP2PLib() override;
    HVP2PLib(const HVP2PLib&) = delete;
    HVP2PLib& operator=(const HVP2PLib&) = delete;

    int Initialize(P2PConfig* config, CallBackHandler* handler, SysMsgFunc sysMsg) override;
    void Finalize() override;
    int SendP2PPacket(const P2PID* peer, const void* data, unsigned int size, EP2PSend mode) override;
    int AcceptP2PSessionWithUser(const P2PID* peer) override;
    int CloseP2PSessionWithUser(const P2PID* peer) override;
    int GetP2PSessionState(const P2PID* peer, P2PSessionState* state) override;
    bool IsP2PPacket(const char* text, unsigned int size) override;
    bool SetP2PPacket(const char* fromId, int fromLength, const char* text, unsigned int size) override;

    void TestSend() {}
    CHVp2p& Engine() { return *m_engine; }

private:
    std::unique_ptr<CHVp2p> m_engine;
};

} // namespace P2P
} // namespace HV
