#pragma once

#include "vex/vextypes.h"

#include <cstdint>
#include <memory>

// What the client sees of the download engine LibVex. The engine, with libcurl and everything
// under it (GnuTLS, LDAP, Kerberos, SSH), is loaded only with the first install or update: it
// sits behind the module "quarn_downloadengine" (lib/libquarn_downloadengine.so), whose one entry
// with C linkage hands out these interfaces. The records and codes are the engine's own
// (vex/vextypes.h).

// Every report of one engine, one at a time on the engine's dispatcher thread; the engine's
// getters may be called from inside a report.
class DownloadEngineListener
{
public:
    virtual void OnState(LibVex::downloadState state) = 0;
    virtual void OnReceiveMetaData(bool ok, const char* address, int fileCount) = 0;
    // After each downloaded file: the job size, the bytes done so far, the total of the percentage.
    virtual void OnDownloadState(int64_t jobSize, int64_t done, int64_t total) = 0;
    // While the installed files are checked: total bytes and bytes checked so far.
    virtual void OnCompleteState(int64_t total, int64_t done) = 0;
    virtual void OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize, int64_t packedSize) = 0;
    virtual void OnDiffDecodeResult(bool ok, const char* folder, int code) = 0;
    virtual void OnError(LibVex::errorCode code, const char* text) = 0;

protected:
    ~DownloadEngineListener() = default;
};

// One engine. Destroying it stops every engine thread and waits for them; no report comes after.
class DownloadEngine
{
public:
    virtual ~DownloadEngine() = default;

    virtual void setInfo(LibVex::VexInfo& info) = 0;
    // The one listener, set before start; it must outlive the engine's run.
    virtual void setListener(DownloadEngineListener* listener) = 0;
    // Starts a run on the engine's threads and returns at once; ignored while a run is going.
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual LibVex::lastVersionInfo lastVersionInfo() = 0;
    // Valid until the next call on the same engine.
    virtual LibVex::errorListInfo errorList() = 0;
};

// The module's one object.
class DownloadEngineModule
{
public:
    virtual std::unique_ptr<DownloadEngine> create() = 0;

protected:
    ~DownloadEngineModule() = default;
};

// The entry, with C linkage: the module's object, or null when the module was built for another
// version of these interfaces.
constexpr int kDownloadEngineModuleVersion = 1;
constexpr const char kDownloadEngineModule[] = "quarn_downloadengine";
constexpr const char kDownloadEngineModuleEntry[] = "quarn_download_engine_module";
using DownloadEngineModuleEntry = DownloadEngineModule* (*)(int version);
