#include "hvp2plib.h"

#include "chvp2p.h"
#include "hvpacket.h"

#include <new>

namespace HV {
namespace P2P {

HVP2PLib::HVP2PLib() : m_engine(std::make_unique<CHVp2p>()) {}

HVP2PLib::~HVP2PLib()
{
    m_engine->Deinit();
}

int HVP2PLib::Initialize(P2PConfig* config, CallBackHandler* handler, SysMsgFunc sysMsg)
{
    return m_engine->Init(config, sysMsg, handler);
}

void HVP2PLib::Finalize()
{
    m_engine->Deinit();
}

int HVP2PLib::SendP2PPacket(const P2PID* peer, const void* data, unsigned int size, EP2PSend mode)
{
    return m_engine->SendP2PPacket(peer, data, size, mode, 0);
}

int HVP2PLib::AcceptP2PSessionWithUser(const P2PID* peer)
{
    m_engine->AcceptP2PSessionWithUser(peer);
    return 0;
}

int HVP2PLib::CloseP2PSessionWithUser(const P2PID* peer)
{
    m_engine->CloseP2PSessionWithUser(peer);
    return 0;
}

int HVP2PLib::GetP2PSessionState(const P2PID* peer, P2PSessionState* state)
{
    m_engine->GetP2PSessionState(peer, state);
    return 0;
}

bool HVP2PLib::IsP2PPacket(const char* text, unsigned int)
{
    return text && HV_PACKET::GetHeaderType(text) >= 0;
}

bool HVP2PLib::SetP2PPacket(const char* fromId, int, const char* text, unsigned int size)
{
    if (fromId && text)
        m_engine->PushTcpDataBlock(fromId, text, size);
    return true;
}

} // namespace P2P
} // namespace HV

extern "C" HV::P2P::IHVP2PLib* CreateHVP2PLibInstance()
{
    try {
        return new HV::P2P::HVP2PLib;
    } catch (...) {
        return nullptr;
    }
}
