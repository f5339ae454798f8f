#pragma once

#include "vex/libvexcallbackhandler.h"
#include "vex/vexexport.h"
#include "vex/vextypes.h"

#include <memory>

namespace LibVex {

class Mediator;

// The engine. Make one, call SetInfo, SetCallBack and Start; destroy it to stop the engine:
// the destructor stops every engine thread and waits for them, after which no callback comes.
// Copies share one engine; the last copy to go stops it. Every call does nothing (or returns a
// zero record) on a facade that holds no engine.
class LIBVEX_EXPORT LibVexFacade
{
public:
    LibVexFacade();
    LibVexFacade(const LibVexFacade& other);
    LibVexFacade& operator=(const LibVexFacade& other);
    virtual ~LibVexFacade();

    void SetInfo(VexInfo& info);
    void SetCallBack(LibVexCallBackHandler* handler);
    // Starts a run on the engine's threads and returns at once; ignored while a run is going.
    void Start();
    void Pause();
    void Resume();
    // Ends the run; it reports state 0 and keeps everything finished for the next Start.
    void Stop();
    lastVersionInfo GetLastVersionInfo();
#ifndef VEX_UPDATER_BUILD
    errorListInfo GetErrorList();
#endif
    // The installed version of the service as the manifest holds it; 0 for a null name. The
    // updater build keeps no manifest: the caller's version, the new one after a completed run.
    int GetRegServiceCode(const char* name);
    // Marks the service as not installed in its manifest ("version" "0"); nothing in the
    // updater build.
    void ResetRegServiceCode(const char* name);

private:
    std::shared_ptr<Mediator> m_mediator;
};

} // namespace LibVex
