#include "libvexcallbackhandler.h"

namespace LibVex {

LibVexCallBackHandler::LibVexCallBackHandler() = default;
LibVexCallBackHandler::LibVexCallBackHandler(const LibVexCallBackHandler&) = default;
LibVexCallBackHandler& LibVexCallBackHandler::operator=(const LibVexCallBackHandler&) = default;
LibVexCallBackHandler::~LibVexCallBackHandler() = default;

void LibVexCallBackHandler::OnState(downloadState) {}
void LibVexCallBackHandler::OnReceiveMetaData(bool, const char*, int) {}
void LibVexCallBackHandler::OnDownloadState(int64_t, int64_t, int64_t) {}
void LibVexCallBackHandler::OnCompleteState(int64_t, int64_t) {}
void LibVexCallBackHandler::OnUnZipResult(bool, const char*, int, int64_t, int64_t) {}
void LibVexCallBackHandler::OnDiffDecodeResult(bool, const char*, int) {}
void LibVexCallBackHandler::OnError(errorCode, const char*) {}
void LibVexCallBackHandler::OnDebug(const char*) {}

} // namespace LibVex
