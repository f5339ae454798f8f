#pragma once

#include "vex/filedescriptor.h"
#include "vex/filerecord.h"
#include "vex/inflightwindow.h"
#include "vex/memorybudget.h"
#include "vex/pathguard.h"

#include "platform/http/httpclient.h"

#include <string>

namespace LibVex {

class InfoManager;
class RunControl;
class WorkLists;
class ExceptionManager;
class StagingArea;
class PathChains;
class FileReaper;

// What the workers of one run share; set up by the version thread before the workers start.
struct EngineContext
{
    InfoManager* info = nullptr;
    RunControl* control = nullptr;
    WorkLists* lists = nullptr;
    ExceptionManager* exceptions = nullptr;
    PathGuard guard;
    std::string root;
    std::string tmpFolder;    // "<root>/__map/tmp"
    std::string downloadBase; // without a trailing "/"
    int service = 0;
    http::HttpClient::Options http;
    int downloadWorkers = 2; // kept-alive download streams
    int decodeWorkers = 2;   // decompression workers
    int diffWorkers = 2;     // diff workers
    MemoryBudget* memory = nullptr;
    int64_t memoryPayloadMax = 0; // payload and inflated file together, for one held in memory
    // Set by the updater build: checked files wait here for one swap instead of being put in
    // place one by one.
    StagingArea* staging = nullptr;
    // Orders the files of several versions on one path; every finished file is reported here.
    PathChains* chains = nullptr;
    // Frees replaced files and used payloads off the workers' way; none: they free their own.
    FileReaper* reaper = nullptr;
};

// One file on its way through the workers: download, then decompression or diff, then check.
struct PipelineJob
{
    enum class Stage { Unzip, Diff };
    FileRecord record;
    std::string version; // the version whose meta document holds the record
    bool retryPass = false;
    Stage stage = Stage::Unzip;
    int worker = 0;      // the download worker that fetched it, for its resume record
    std::string payload; // under "__map/tmp", unless the payload is held in memory
    MemoryBudget::Block data; // the payload, when held in memory
    bool payloadUnhashed = false; // held in memory and not hashed on its way in (see ZipManager)
    std::string product; // the finished file, under "__map/tmp" until it is put in place
    FileDescriptor productFile; // or, when valid, the finished file still unnamed in the target's folder
    std::string target;  // its place in the install root
    int code = 0;        // decompression or diff result
    int writeErrno = 0;
    std::string digest;  // SHA-256 of the product, taken while it was written
    InFlightWindow::Slot slot; // its room among the files in flight, from download to placement
};

} // namespace LibVex
