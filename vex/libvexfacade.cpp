#include "libvexfacade.h"

#include "mediator.h"

#include <cstring>

namespace LibVex {

LibVexFacade::LibVexFacade() : m_mediator(std::make_shared<Mediator>()) {}

LibVexFacade::LibVexFacade(const LibVexFacade& other) = default;

LibVexFacade& LibVexFacade::operator=(const LibVexFacade& other) = default;

LibVexFacade::~LibVexFacade()
{
    // The engine stops while this facade still holds it, so a callback that calls back into
    // the facade during the shutdown finds it intact.
    if (m_mediator && m_mediator.use_count() == 1)
        m_mediator->Shutdown();
}

void LibVexFacade::SetInfo(VexInfo& info)
{
    if (m_mediator)
        m_mediator->SetInfo(info);
}

void LibVexFacade::SetCallBack(LibVexCallBackHandler* handler)
{
    if (m_mediator)
        m_mediator->SetCallBack(handler);
}

void LibVexFacade::Start()
{
    if (m_mediator)
        m_mediator->Start();
}

void LibVexFacade::Pause()
{
    if (m_mediator)
        m_mediator->SetRunState(0);
}

void LibVexFacade::Resume()
{
    if (m_mediator)
        m_mediator->SetRunState(1);
}

void LibVexFacade::Stop()
{
    if (m_mediator)
        m_mediator->SetRunState(2);
}

lastVersionInfo LibVexFacade::GetLastVersionInfo()
{
    if (m_mediator)
        return m_mediator->GetLastVersionInfo();
    lastVersionInfo empty;
    std::memset(&empty, 0, sizeof empty);
    return empty;
}

#ifndef VEX_UPDATER_BUILD
errorListInfo LibVexFacade::GetErrorList()
{
    if (m_mediator)
        return m_mediator->GetErrorList();
    return errorListInfo{nullptr, 0};
}
#endif

int LibVexFacade::GetRegServiceCode(const char* name)
{
    if (!name || !m_mediator)
        return 0;
    return m_mediator->GetRegServiceCode();
}

void LibVexFacade::ResetRegServiceCode(const char* name)
{
    if (name && m_mediator)
        m_mediator->ResetRegServiceCode();
}

} // namespace LibVex
