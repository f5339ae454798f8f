#include "vexdownloadengine.h"

VexDownloadEngine::VexDownloadEngine() = default;

// The facade is declared after the reports, so it goes first: its destructor stops and joins
// the engine's threads while the reports still stand.
VexDownloadEngine::~VexDownloadEngine() = default;

void VexDownloadEngine::setInfo(LibVex::VexInfo& info)
{
    m_facade.SetInfo(info);
}

void VexDownloadEngine::setListener(DownloadEngineListener* listener)
{
    m_reports.listener = listener;
    m_facade.SetCallBack(&m_reports);
}

void VexDownloadEngine::start()
{
    m_facade.Start();
}

void VexDownloadEngine::pause()
{
    m_facade.Pause();
}

void VexDownloadEngine::resume()
{
    m_facade.Resume();
}

LibVex::lastVersionInfo VexDownloadEngine::lastVersionInfo()
{
    return m_facade.GetLastVersionInfo();
}

LibVex::errorListInfo VexDownloadEngine::errorList()
{
    return m_facade.GetErrorList();
}

void VexDownloadEngine::Reports::OnState(LibVex::downloadState state)
{
    if (listener)
        listener->OnState(state);
}

void VexDownloadEngine::Reports::OnReceiveMetaData(bool ok, const char* address, int fileCount)
{
    if (listener)
        listener->OnReceiveMetaData(ok, address, fileCount);
}

void VexDownloadEngine::Reports::OnDownloadState(int64_t jobSize, int64_t done, int64_t total)
{
    if (listener)
        listener->OnDownloadState(jobSize, done, total);
}

void VexDownloadEngine::Reports::OnCompleteState(int64_t total, int64_t done)
{
    if (listener)
        listener->OnCompleteState(total, done);
}

void VexDownloadEngine::Reports::OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize,
                                               int64_t packedSize)
{
    if (listener)
        listener->OnUnZipResult(ok, folder, code, originalSize, packedSize);
}

void VexDownloadEngine::Reports::OnDiffDecodeResult(bool ok, const char* folder, int code)
{
    if (listener)
        listener->OnDiffDecodeResult(ok, folder, code);
}

void VexDownloadEngine::Reports::OnError(LibVex::errorCode code, const char* text)
{
    if (listener)
        listener->OnError(code, text);
}
