#pragma once

#include "downloadengine.h"

#include "vex/libvexcallbackhandler.h"
#include "vex/libvexfacade.h"

// The engine of the module: LibVex's facade, its reports passed on to the client's listener.
class VexDownloadEngine final : public DownloadEngine
{
public:
    VexDownloadEngine();
    // Stops the engine first, so that no report reaches a listener being destroyed.
    ~VexDownloadEngine() override;

    void setInfo(LibVex::VexInfo& info) override;
    void setListener(DownloadEngineListener* listener) override;
    void start() override;
    void pause() override;
    void resume() override;
    LibVex::lastVersionInfo lastVersionInfo() override;
    LibVex::errorListInfo errorList() override;

private:
    class Reports final : public LibVex::LibVexCallBackHandler
    {
    public:
        DownloadEngineListener* listener = nullptr;

        void OnState(LibVex::downloadState state) override;
        void OnReceiveMetaData(bool ok, const char* address, int fileCount) override;
        void OnDownloadState(int64_t jobSize, int64_t done, int64_t total) override;
        void OnCompleteState(int64_t total, int64_t done) override;
        void OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize, int64_t packedSize) override;
        void OnDiffDecodeResult(bool ok, const char* folder, int code) override;
        void OnError(LibVex::errorCode code, const char* text) override;
    };

    Reports m_reports;
    LibVex::LibVexFacade m_facade;
};
