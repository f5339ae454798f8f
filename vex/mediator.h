#pragma once

#include "vex/basereader.h"
#include "vex/callbackdispatcher.h"
#include "vex/diffmanager.h"
#include "vex/downloadmanager.h"
#include "vex/enginecontext.h"
#include "vex/exceptionmanager.h"
#include "vex/filemanager.h"
#include "vex/filereaper.h"
#include "vex/infomanager.h"
#include "vex/memorybudget.h"
#include "vex/pathchains.h"
#include "vex/regmanager.h"
#include "vex/rootlock.h"
#include "vex/runcontrol.h"
#include "vex/vextypes.h"
#include "vex/worklists.h"
#include "vex/zipmanager.h"

#include "platform/http/httpclient.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace LibVex {

class LastLiveInfoParser;
class LibVexCallBackHandler;
class MetaParser;
class PatchListParser;
class UpdaterFlow;

// The engine behind the facade: its own copy of the start-up record, the version thread that
// runs one patch from the latest-version request to the final check, the managers and their
// workers, and the callback dispatcher. Destroying it stops and joins every thread.
class Mediator
{
public:
    Mediator();
    ~Mediator();
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    void SetInfo(const VexInfo& info);
    void SetCallBack(LibVexCallBackHandler* handler);
    void Start();
    void SetRunState(int state);
    lastVersionInfo GetLastVersionInfo();
    errorListInfo GetErrorList();
    int GetRegServiceCode();
    void ResetRegServiceCode();
    void Shutdown();

private:
    friend class UpdaterFlow; // the updater build's version flow (vex/updater/)

    enum class Outcome { Completed, AlreadyCurrent, Failed, Stopped };
    struct Step
    {
        std::string version;
        int64_t baseVersion = 0;
        std::shared_ptr<MetaParser> meta;
        bool wholeFiles = false;
    };

    void VersionThread();
    Outcome Run();
    Outcome Patch(const std::string& installed);
    Outcome Finish(const std::string& liveVersion, const MetaParser& liveMeta);
    Outcome Failure();
    bool PrepareContext(const VexInfo& record);
    bool CreateWorkFolder();
    bool OpenListFiles();
    void OpenCurrentFiles();
    void CloseListFiles();
    void RemoveWorkFolder();
    bool DownloadLastestVersionInfo(const std::string& installed, LastLiveInfoParser& live,
                                    const std::string& request = "get_live_version");
    bool ReceiveMeta(const std::string& address, MetaParser& meta, bool live);
    struct ApiReply
    {
        bool addressOk = false;
        std::string address;
        http::HttpResult result;
        std::string body;
    };
    // A request sent ahead on a connection of its own; its transfer is cut when the run no
    // longer needs it (it is left unread, or the run ends while it is awaited).
    struct EarlyRequest
    {
        std::atomic<bool> abandon{false};
        std::future<ApiReply> reply;
        ~EarlyRequest() { abandon.store(true); } // before the future waits for its thread
    };
    ApiReply FetchPatchList(const std::string& installed, http::HttpClient& client);
    // early: the list asked for already, or nothing.
    bool DownloadPatchList(const std::string& installed, PatchListParser& list, EarlyRequest& early);
    bool BuildSteps(const std::string& installed, const std::string& liveVersion,
                    const std::shared_ptr<MetaParser>& liveMeta, std::vector<Step>& steps,
                    EarlyRequest& earlyList);
    void CountTotals(const std::vector<Step>& steps);
    // The folders of the road looked at all at once, before the work lists walk them one by one.
    void LookAtFolders(const std::vector<Step>& steps) const;
    // The installed files the road's diffs apply to, read ahead in the order they are fetched.
    void ReadBasesAhead(const std::vector<Step>& steps);
    // The versions' files in one pass, each as soon as its base is in place.
    bool DownloadLivePatch(const std::vector<Step>& steps);
    // One version: each file queued for its transfer as the work list finds it.
    void ListWhileFetching(const Step& step);
    // Several versions: the work lists first, then the files that wait for no earlier version.
    void ListThenFetch(const std::vector<Step>& steps);
    // Reads the entries of the files no version of the road changes, for the final check.
    void LookAtUnchangedFiles(const std::vector<Step>& steps);
    void DropSuperseded(const std::set<std::string>& current, std::vector<PipelineJob>& jobs);
    bool RunExceptionPass(const MetaDocument& live, const std::string& liveVersion);
    // Every file of live must be there with its size; byHash: with its SHA-256 too.
    bool FinalCheck(const MetaDocument& live, bool byHash = false);
    struct FileState
    {
        int error = 0; // of stat, 0 when the file is there
        mode_t st_mode = 0;
        off_t st_size = 0;
    };
    // What stat says of each record's file, in the order of the records.
    std::vector<FileState> StatFiles(const MetaDocument& live) const;
    void ReadGameManifest(const MetaDocument& meta);
    void PostError(errorCode code, const std::string& text);
    void StartWorkers();
    void StopWorkers();
    std::string ApiAddress(const std::string& request, const std::string& installed, bool& ok);
    // An API request or meta document, tried like a payload (four times, 200/400/600 ms apart).
    http::HttpResult ApiGet(const std::string& address, std::string& body, size_t maxBytes,
                            http::HttpClient* client = nullptr);
    bool TakeRootLock();

    CallbackDispatcher m_dispatcher;
    InfoManager m_info;
    RunControl m_control;
    WorkLists m_lists;
    RegManager m_manifest;
    MemoryBudget m_memory; // outlives the workers and every job that holds a lease on it
    FileReaper m_reaper; // outlives every worker that hands it files
    EngineContext m_context;
    ExceptionManager m_exceptions;
    FileManager m_files;
    ZipManager m_zip;
    DiffManager m_diff;
    DownloadManager m_download;
    PathChains m_chains;
    BaseReader m_bases;
    std::unique_ptr<http::HttpClient> m_api;
    RootLock m_rootLock;

    std::mutex m_recordMutex;
    VexInfo m_record;
    VexInfo m_runRecord;
    std::string m_mapFolder;

    std::mutex m_versionMutex;
    lastVersionInfo m_lastVersion;

    std::mutex m_threadMutex;
    std::thread m_versionThread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finishing{false}; // the terminal state is being posted
    bool m_passRunning = false;
    // The exact bytes and the signature of the last live meta document the run took.
    std::string m_signedMeta;
    std::string m_metaSignature;
};

} // namespace LibVex
