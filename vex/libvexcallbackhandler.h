#pragma once

#include "vex/vexexport.h"
#include "vex/vextypes.h"

#include <cstdint>

namespace LibVex {

// Receives every report of the engine, one at a time on the engine's dispatcher thread. The
// handler may call the facade's getters (GetLastVersionInfo, GetErrorList) from inside a callback.
class LIBVEX_EXPORT LibVexCallBackHandler
{
public:
    LibVexCallBackHandler();
    LibVexCallBackHandler(const LibVexCallBackHandler&);
    LibVexCallBackHandler& operator=(const LibVexCallBackHandler&);
    virtual ~LibVexCallBackHandler();

    virtual void OnState(downloadState state);
    virtual void OnReceiveMetaData(bool ok, const char* address, int fileCount);
    // After each downloaded file: the job size, the bytes done so far, the total of the percentage.
    virtual void OnDownloadState(int64_t jobSize, int64_t done, int64_t total);
    // While the installed files are checked: total bytes and bytes checked so far.
    virtual void OnCompleteState(int64_t total, int64_t done);
    virtual void OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize, int64_t packedSize);
    virtual void OnDiffDecodeResult(bool ok, const char* folder, int code);
    virtual void OnError(errorCode code, const char* text);
    virtual void OnDebug(const char* text);
};

} // namespace LibVex
