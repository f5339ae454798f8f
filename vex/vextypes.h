#pragma once

#include <cstdint>

namespace LibVex {

// Start-up record given to SetInfo; the caller zero-fills it before filling. Texts are 8-bit,
// zero-terminated and must fit their fields.
struct VexInfo
{
    char version[64];          // installed version as decimal text ("0": nothing installed)
    char root_folder[512];     // install root
    int service_code;          // service (game) number
    char patch_api_url[512];   // patch-API base, e.g. "http://host/apiv1"
    char download_url[512];    // download base, e.g. "http://host/game"
    char environment[512];     // environment name, part of the manifest's file name
};

// What GetLastVersionInfo returns: the current version's meta information.
struct lastVersionInfo
{
    char service_code[512];
    char service_name[512];
    int version_no;
    char root_folder[512];
    char execution[512];
    char extract_size[512];
    char packed_size[512];
    char directx[512];
    char vcredist[512];
    char addons[512];
    char dotnet[512];
    char eula[512];
    char migration_reg[512];
    char migration_path[512];
    char startpos[512];
};

// What GetErrorList returns: the error texts collected in this run, owned by the engine and
// valid until the next GetErrorList call on the same engine.
struct errorListInfo
{
    char** error_list;
    int count;
};

static_assert(sizeof(VexInfo) == 2116, "VexInfo is a fixed 2116-byte record");
static_assert(sizeof(lastVersionInfo) == 7172, "lastVersionInfo is a fixed 7172-byte record");

// States posted through OnState. 22 (no name) ends a completed run.
enum downloadState {
    ready = 0,
    start = 1,
    pause = 2,
    liveVersionInfoRequested = 3,
    liveVersionInfoReceived = 4,
    liveMetaRequested = 5,
    liveMetaReceived = 6,
    patchListInfoRequested = 7,
    patchListInfoReceived = 8,
    patchMetaRequested = 9,
    patchMetaRecieved = 10,
    unzipComplete = 11,
    failCycle = 12,
    downloadReady = 13,
    downloading = 14,
    downloadEnd = 15,
    exceptionStart = 16,
    exceptionDownloading = 17,
    exceptionEnd = 18,
    finalCheckStart = 19,
    finalCheckEnd = 20,
    alreadyPatch = 21
};

// Codes passed to OnError.
enum errorCode {
    ER_REQUEST_SETUP = 50000,     // request or address set-up, manifest unusable
    ER_DOWNLOAD_SIZE = 50001,     // a payload's size or hash differs from the meta document
    ER_CONNECTION = 50003,        // connection aborted, stalled or host not resolved after retries
    ER_WRITE = 50004,             // a payload could not be written (disk full, write error)
    ER_LIVE_VERSION = 50005,      // latest-version reply missing or unreadable
    ER_META_RECEIVE = 50006,      // meta document or version list missing, unreadable or refused
    ER_UNZIP = 60000,             // decompression failed
    ER_UNZIP_CHECK = 60001,       // decompressed file missing or not as the meta document says
    ER_UNZIP_DISK_FULL = 60004,   // no room for a decompressed file
    ER_DIFF_DECODE = 70000,       // a diff could not be applied or its result is wrong
    ER_DIFF_WRITE = 70002,        // no room or no write access for a decoded file
    ER_EXCEPTION_PROCESS = 80000, // the retry pass failed
    ER_WORK_FOLDER = 80001,       // the work folder could not be created
    ER_FINAL_CHECK = 80002        // the final check found a file that is not as it should be
};

} // namespace LibVex
