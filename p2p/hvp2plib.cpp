#include "hvp2plib.h"

#include "chvp2p.h"
#include "hvpacket.h"
#include "logger.h"

#include <new>

namespace HV {
namespace P2P {

namespace {

// No exception crosses the exported boundary: one that escapes the engine (no memory, no
// thread) is logged and turned into the operation's documented result.
template <typename Result, typename Body>
Result Guarded(const char* operation, Result failed, Body body) noexcept
{
    try {
        return body();
    } catch (const std::exception& error) {
        try {
            hvf::Logger::GetInstance().Error(hvf::FormatText("%s failed: %s", operation, error.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    return failed;
}

} // namespace

HVP2PLib::HVP2PLib() : m_engine(std::make_unique<CHVp2p>()) {}

HVP2PLib::~HVP2PLib()
{
    Guarded("~HVP2PLib", false, [this] { return m_engine->Deinit(); });
}

int HVP2PLib::Initialize(P2PConfig* config, CallBackHandler* handler, SysMsgFunc sysMsg)
{
    return Guarded("Initialize", int(P2P_RESULT_INTERNAL), [&] { return m_engine->Init(config, sysMsg, handler); });
}

void HVP2PLib::Finalize()
{
    Guarded("Finalize", false, [this] { return m_engine->Deinit(); });
}

int HVP2PLib::SendP2PPacket(const P2PID* peer, const void* data, unsigned int size, EP2PSend mode)
{
    return Guarded("SendP2PPacket", int(P2P_RESULT_INTERNAL),
                   [&] { return m_engine->SendP2PPacket(peer, data, size, mode, 0); });
}

int HVP2PLib::AcceptP2PSessionWithUser(const P2PID* peer)
{
    Guarded("AcceptP2PSessionWithUser", false, [&] { return m_engine->AcceptP2PSessionWithUser(peer); });
    return 0;
}

int HVP2PLib::CloseP2PSessionWithUser(const P2PID* peer)
{
    Guarded("CloseP2PSessionWithUser", false, [&] { return m_engine->CloseP2PSessionWithUser(peer); });
    return 0;
}

int HVP2PLib::GetP2PSessionState(const P2PID* peer, P2PSessionState* state)
{
    Guarded("GetP2PSessionState", false, [&] { return m_engine->GetP2PSessionState(peer, state); });
    return 0;
}

bool HVP2PLib::IsP2PPacket(const char* text, unsigned int)
{
    return Guarded("IsP2PPacket", false, [&] { return text && HV_PACKET::GetHeaderType(text) >= 0; });
}

bool HVP2PLib::SetP2PPacket(const char* fromId, int, const char* text, unsigned int size)
{
    Guarded("SetP2PPacket", false, [&] { return fromId && text && m_engine->PushTcpDataBlock(fromId, text, size); });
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
