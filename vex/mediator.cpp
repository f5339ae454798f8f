#include "mediator.h"

#include "lastliveinfoparser.h"
#include "metaparser.h"
#include "patchlistparser.h"
#include "programfolder.h"
#include "vexlog.h"

#include "platform/vexcore/sha256.h"

#ifdef VEX_UPDATER_BUILD
#include "updater/metasignature.h"
#include "updater/updatersettings.h"
#include "updaterflow.h"
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <iterator>
#include <map>
#include <regex>
#include <sched.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace LibVex {

namespace {

constexpr const char* kVersionThread = "LibVex::Mediator::VersionThread";

std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

template <size_t N>
void copyField(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text.c_str(), N - 1);
}

// Payloads and the room to inflate them into. With half of it for payloads, the 8 streams of a
// 1 GB install found it taken for about one payload in eight, which then went through the work
// folder (written, read back, freed) and, without room to inflate it whole, through zlib.
constexpr int64_t kMemoryBudget = int64_t(96) << 20;
constexpr int64_t kMemoryPayloadMax = int64_t(16) << 20; // payload and inflated file together
constexpr int kMaxWorkers = 64;
constexpr int kMaxDiffWorkers = 8;

long envMs(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? value : fallback;
}

// The cores this process may run on.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

// lstat of every path, shared among a few threads: an entry not in memory costs a read of the
// disk, and one thread would wait for them one by one.
void lookAtAll(const std::vector<std::string>& paths)
{
    const size_t threads = std::min<size_t>(8, (paths.size() + 7) / 8);
    const auto look = [&](size_t first) {
        for (size_t index = first; index < paths.size(); index += threads) {
            struct stat st {};
            ::lstat(paths[index].c_str(), &st);
        }
    };
    std::vector<std::thread> helpers;
    for (size_t first = 1; first < threads; ++first)
        helpers.emplace_back(look, first);
    if (threads > 0)
        look(0);
    for (std::thread& helper : helpers)
        helper.join();
}

bool isRealFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

Mediator::Mediator()
    : m_info(m_dispatcher),
      m_memory(kMemoryBudget),
      m_exceptions(m_lists, m_manifest, m_control),
      m_files(m_context),
      m_zip(m_context, m_files),
      m_diff(m_context, m_files),
      m_download(m_context, m_zip, m_diff),
      m_chains(m_exceptions, m_control)
{
    VexLog::Setup(ProgramFolder());
    std::memset(&m_record, 0, sizeof m_record);
    std::memset(&m_runRecord, 0, sizeof m_runRecord);
    std::memset(&m_lastVersion, 0, sizeof m_lastVersion);
    m_context.info = &m_info;
    m_context.control = &m_control;
    m_context.lists = &m_lists;
    m_context.exceptions = &m_exceptions;
    m_context.chains = &m_chains;
    m_context.reaper = &m_reaper;
    m_chains.SetStart([this](PipelineJob job) { m_download.Enqueue(std::move(job)); });
    m_context.http.connectTimeoutMs = envMs("LIBVEX_CONNECT_TIMEOUT_MS", 10000);
    m_context.http.stallTimeoutMs = envMs("LIBVEX_STALL_TIMEOUT_MS", 30000);
    m_context.memory = &m_memory;
    m_context.memoryPayloadMax = kMemoryPayloadMax;
}

Mediator::~Mediator() { Shutdown(); }

void Mediator::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        m_control.SetRunState(RunControl::Stopping);
        if (m_versionThread.joinable())
            m_versionThread.join();
    }
    m_dispatcher.Shutdown();
}

void Mediator::SetInfo(const VexInfo& info)
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    m_record = info;
#ifdef VEX_UPDATER_BUILD
    UpdaterSettings::ApplyBuiltInBase(m_record.service_code, m_record.download_url);
#endif
}

void Mediator::SetCallBack(LibVexCallBackHandler* handler) { m_dispatcher.SetHandler(handler); }

void Mediator::Start()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    // A handler may start again from inside the terminal callback's wake: a run that has
    // reached its terminal state is only winding down, so wait for it rather than refuse.
    if (m_running.load() && !m_finishing.load()) {
        VexLog::Info("LibVex::Mediator::Start", "a run is going; start ignored");
        return;
    }
    if (m_versionThread.joinable())
        m_versionThread.join();
    m_control.Reset();
    m_finishing.store(false);
    m_running.store(true);
    m_versionThread = std::thread([this] { VersionThread(); });
}

void Mediator::SetRunState(int state)
{
    m_control.SetRunState(state);
    if (!m_running.load())
        return;
    if (state == RunControl::Paused)
        m_info.ShowPause();
    else if (state == RunControl::Running)
        m_info.ShowResume();
}

lastVersionInfo Mediator::GetLastVersionInfo()
{
    std::lock_guard<std::mutex> lock(m_versionMutex);
    lastVersionInfo info = m_lastVersion;
#ifdef VEX_UPDATER_BUILD
    // The updater's caller restarts itself when its own program was part of the update.
    if (m_download.SelfUpdateQueued())
        info.version_no += UpdaterSettings::kSelfUpdateOffset;
#endif
    return info;
}

errorListInfo Mediator::GetErrorList() { return m_info.ErrorList(); }

int Mediator::GetRegServiceCode()
{
#ifdef VEX_UPDATER_BUILD
    // No manifest: the installed version is the caller's, advanced by a successful run.
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return static_cast<int>(std::strtol(fieldText(m_record.version, sizeof m_record.version).c_str(), nullptr, 10));
#endif
    VexInfo record;
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        record = m_record;
    }
    RegManager manifest;
    if (!manifest.Open(ProgramFolder(), record.service_code, fieldText(record.environment, sizeof record.environment)))
        return 0;
    return static_cast<int>(VersionValue(manifest.GetVersion()));
}

void Mediator::ResetRegServiceCode()
{
#ifdef VEX_UPDATER_BUILD
    return; // the updater build keeps no manifest to reset
#endif
    VexInfo record;
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        record = m_record;
    }
    RegManager manifest;
    if (manifest.Open(ProgramFolder(), record.service_code, fieldText(record.environment, sizeof record.environment)))
        manifest.SetVersion("0");
}

void Mediator::PostError(errorCode code, const std::string& text) { m_info.PostError(code, text); }

void Mediator::VersionThread()
{
    const auto started = std::chrono::steady_clock::now();
    m_info.SetState(start);
    const Outcome outcome = Run();
    m_finishing.store(true);
    switch (outcome) {
    case Outcome::Completed: {
        m_info.PostCompleted();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        VexLog::Info(kVersionThread, "download complete total sec : %f", seconds);
        break;
    }
    case Outcome::AlreadyCurrent: m_info.SetState(alreadyPatch); break;
    case Outcome::Failed:
    case Outcome::Stopped: m_info.SetState(ready); break;
    }
    m_running.store(false);
}

bool Mediator::PrepareContext(const VexInfo& record)
{
    const std::string root = fieldText(record.root_folder, sizeof record.root_folder);
    std::string base = fieldText(record.download_url, sizeof record.download_url);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (!PathGuard::UsableRoot(root)) {
        PostError(ER_REQUEST_SETUP, root.empty() ? VexLog::Error(__FILE__, __LINE__, "install root is empty")
                                                 : VexLog::Error(__FILE__, __LINE__, "install root is the filesystem root : %s",
                                                                 root.c_str()));
        return false;
    }
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
        PostError(ER_REQUEST_SETUP, VexLog::Error(__FILE__, __LINE__, "download base error : %s",
                                                  http::HttpClient::loggable(base).c_str()));
        return false;
    }
    std::error_code error;
    fs::create_directories(root, error);
    m_context.root = root;
    m_context.guard = PathGuard(root);
    m_mapFolder = (fs::path(root) / "__map").string();
    m_context.tmpFolder = m_mapFolder + "/tmp";
    m_context.downloadBase = base;
    m_context.service = record.service_code;
    // Streams and decoders from the cores: eight kept-alive streams fill a fast line; the
    // decoders take three cores in four, since the streams (receiving and hashing) and whatever
    // serves them need cores too: with a decoder on every core they waited for one, and the
    // same install took longer.
    const int cores = usableCores();
    m_context.downloadWorkers =
        static_cast<int>(std::min<long>(envMs("LIBVEX_DOWNLOAD_STREAMS", std::clamp(cores, 2, 8)), kMaxWorkers));
    m_context.decodeWorkers = static_cast<int>(
        std::min<long>(envMs("LIBVEX_DECODE_WORKERS", std::max(cores - cores / 4, 2)), kMaxWorkers));
    // A diff worker maps its base file and its result whole: eight at most keep memory flat.
    m_context.diffWorkers = std::min(m_context.decodeWorkers, kMaxDiffWorkers);
    m_api = std::make_unique<http::HttpClient>(m_context.http);
    m_api->setAbortFlag(m_control.EndingFlag());
    return true;
}

Mediator::Outcome Mediator::Run()
{
#ifdef VEX_UPDATER_BUILD
    return UpdaterFlow(*this).Run();
#endif
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_runRecord = m_record;
    }
    {
        std::lock_guard<std::mutex> lock(m_versionMutex);
        std::memset(&m_lastVersion, 0, sizeof m_lastVersion);
    }
    m_info.ClearErrors();
    m_exceptions.Clear();
    m_info.ResetProgress(0, 0);
    const VexInfo& record = m_runRecord;
    if (!PrepareContext(record) || !TakeRootLock())
        return Outcome::Failed;
    struct LockRelease
    {
        RootLock& lock;
        ~LockRelease() { lock.Release(); } // before the terminal state, so a handler may start again
    } release{m_rootLock};
    const std::string environment = fieldText(record.environment, sizeof record.environment);
    if (!m_manifest.Open(ProgramFolder(), record.service_code, environment)) {
        PostError(ER_REQUEST_SETUP, VexLog::Error(__FILE__, __LINE__, "gamemanifest(%d) open fail!", record.service_code));
        return Outcome::Failed;
    }
    std::string installed = m_manifest.HasVersion() ? m_manifest.GetVersion()
                                                    : fieldText(record.version, sizeof record.version);
    if (!IsDecimal(installed))
        installed = "0";
    if (!CreateWorkFolder())
        return Outcome::Failed;
    OpenListFiles();
    OpenCurrentFiles();
    VexLog::Info("LibVex::Mediator::Run", "workers : download %d, decode %d, diff %d", m_context.downloadWorkers,
                 m_context.decodeWorkers, m_context.diffWorkers);
    const Outcome outcome = Patch(installed);
    if (outcome == Outcome::Failed || outcome == Outcome::Stopped)
        m_lists.CloseJournals(); // kept for the next run
    return outcome;
}

Mediator::Outcome Mediator::Patch(const std::string& installed)
{
    LastLiveInfoParser live;
    if (!DownloadLastestVersionInfo(installed, live))
        return Failure();
    if (installed != "0" && VersionValue(installed) == VersionValue(live.liveVersion)) {
        CloseListFiles();
        RemoveWorkFolder();
        return Outcome::AlreadyCurrent;
    }
    // An update along the version list asks for the list while the live document comes in.
    EarlyRequest earlyList;
    const int64_t from = VersionValue(installed);
    if (from != 0 && from < VersionValue(live.liveVersion))
        earlyList.reply = std::async(std::launch::async, [this, installed, &earlyList] {
            http::HttpClient client(m_context.http);
            client.setAbortFlag(&earlyList.abandon);
            return FetchPatchList(installed, client);
        });
    // The workers start on a thread of their own while the live document is asked for and
    // read (starting some forty threads took 2-3 ms, and the request waited for them): they
    // wait for their first files, and the run never waits for them. Every way out of here
    // lets the start end and stops them.
    std::thread starter([this] { StartWorkers(); });
    struct StopAtEnd
    {
        Mediator& mediator;
        std::thread& starter;
        ~StopAtEnd()
        {
            if (starter.joinable())
                starter.join();
            mediator.StopWorkers();
        }
    } stopAtEnd{*this, starter};
    auto liveMeta = std::make_shared<MetaParser>();
    const bool metaOk = ReceiveMeta(live.metaAddress, *liveMeta, true);
    starter.join();
    if (!metaOk)
        return Failure();
    std::vector<Step> steps;
    if (!BuildSteps(installed, live.liveVersion, liveMeta, steps, earlyList))
        return Failure();
    CountTotals(steps);
    LookAtFolders(steps);
    ReadBasesAhead(steps);

    bool passed = DownloadLivePatch(steps);
    bool retryFailed = false;
    if (passed && m_exceptions.Count() > 0)
        retryFailed = !RunExceptionPass(liveMeta->Document(), live.liveVersion);
    StopWorkers();

    if (m_control.Failed() || m_control.StopRequested())
        return Failure();
    if (retryFailed) {
        m_info.SetState(failCycle);
        PostError(ER_EXCEPTION_PROCESS, "ER_EXCEPTION_PROCESS_FAIL");
        return Outcome::Failed;
    }
    return Finish(live.liveVersion, *liveMeta);
}

Mediator::Outcome Mediator::Failure()
{
    if (m_control.Failed()) {
        if (m_passRunning)
            m_info.SetState(failCycle);
        PostError(m_control.FailCode(), m_control.FailText());
        return Outcome::Failed;
    }
    return m_control.StopRequested() ? Outcome::Stopped : Outcome::Failed;
}

Mediator::Outcome Mediator::Finish(const std::string& liveVersion, const MetaParser& liveMeta)
{
    if (!FinalCheck(liveMeta.Document())) {
        PostError(ER_FINAL_CHECK, "ER_FINAL_CHECK_FAIL");
        return Outcome::Failed;
    }
    m_manifest.SetExistExceptFile(false);
    m_manifest.Tree().put("gameinfo.lastcheckversion", liveVersion);
    if (!m_manifest.SetVersion(liveVersion))
        m_info.AddError(VexLog::Error(__FILE__, __LINE__, "gamemanifest save fail : %s", m_manifest.Path().c_str()));
    m_lists.TruncateExcept();
    CloseListFiles();
    RemoveWorkFolder();
    return Outcome::Completed;
}

bool Mediator::TakeRootLock()
{
    int error = 0;
    if (m_rootLock.Take(m_context.root, error))
        return true;
    const std::string text = error == EWOULDBLOCK
                                 ? VexLog::Error(__FILE__, __LINE__, "install root in use by another run : %s",
                                                 m_context.root.c_str())
                                 : VexLog::Error(__FILE__, __LINE__, "install root lock fail [%d] : %s", error,
                                                 m_context.root.c_str());
    PostError(ER_WORK_FOLDER, text);
    return false;
}

bool Mediator::CreateWorkFolder()
{
    // Both folders must be real folders of the root: a link planted as "__map" or "__map/tmp"
    // would carry the work files, and their final removal, out of the root.
    for (const std::string& folder : {m_mapFolder, m_context.tmpFolder}) {
        const int error = ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST ? 0 : errno;
        if (error || !isRealFolder(folder)) {
            const std::string text = VexLog::Error(__FILE__, __LINE__, "work folder create fail [%d] : %s",
                                                   error ? error : ENOTDIR, folder.c_str());
            PostError(ER_WORK_FOLDER, text);
            return false;
        }
    }
    return true;
}

bool Mediator::OpenListFiles() { return m_lists.OpenListFiles(m_mapFolder); }

void Mediator::OpenCurrentFiles() { m_lists.OpenCurrentFiles(m_context.downloadWorkers); }

void Mediator::CloseListFiles() { m_lists.CloseListFiles(); }

void Mediator::RemoveWorkFolder()
{
    // remove_all follows no link below a real folder; a link in the folder's own place is left.
    if (!isRealFolder(m_mapFolder))
        return;
    std::error_code error;
    fs::remove_all(m_mapFolder, error);
}

http::HttpResult Mediator::ApiGet(const std::string& address, std::string& body, size_t maxBytes,
                                  http::HttpClient* client)
{
    for (int attempt = 1;; ++attempt) {
        const http::HttpResult result = (client ? client : m_api.get())->get(address, body, maxBytes);
        if (result.ok() || !result.transient() || attempt >= DownloadManager::kTransferAttempts
            || m_control.Ending())
            return result;
        VexLog::Info("LibVex::Mediator::ApiGet", "retry request %s attempt %d : %s",
                     http::HttpClient::loggable(address).c_str(), attempt, result.message.c_str());
        if (!m_control.Sleep(200 * attempt))
            return result;
    }
}

std::string Mediator::ApiAddress(const std::string& request, const std::string& installed, bool& ok)
{
    const std::string base = fieldText(m_runRecord.patch_api_url, sizeof m_runRecord.patch_api_url);
    static const std::regex pattern("^(?:([a-z]+)://)?([^/]+)(.*)");
    std::smatch match;
    ok = std::regex_match(base, match, pattern);
    if (!ok)
        return std::string();
    const std::string scheme = match[1].matched ? match[1].str() : std::string("http");
    std::string path = match[3].str();
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return scheme + "://" + match[2].str() + path + "/" + request + "?service_code="
           + std::to_string(m_runRecord.service_code) + "&local_version=" + http::HttpClient::encode(installed);
}

bool Mediator::DownloadLastestVersionInfo(const std::string& installed, LastLiveInfoParser& live,
                                          const std::string& request)
{
    const char* where = "LibVex::Mediator::DownloadLastestVersionInfo";
    bool ok = false;
    const std::string address = ApiAddress(request, installed, ok);
    if (!ok) {
        VexLog::Info(where, "DownloadLastestVersionInfo parser error 1");
        PostError(ER_LIVE_VERSION, VexLog::Error(__FILE__, __LINE__, "patch api base error : %s",
                                                 http::HttpClient::loggable(fieldText(
                                                     m_runRecord.patch_api_url, sizeof m_runRecord.patch_api_url))
                                                     .c_str()));
        return false;
    }
    m_info.SetState(liveVersionInfoRequested);
    std::string reply;
    const http::HttpResult result = ApiGet(address, reply, 1 << 20);
    if (m_control.Ending())
        return false;
    if (!result.ok() && result.status != http::HttpResult::Status::HttpError) {
        PostError(ER_CONNECTION, VexLog::Error(__FILE__, __LINE__, "latest version request fail : %s : %s",
                                               http::HttpClient::loggable(address).c_str(), result.message.c_str()));
        return false;
    }
    if (!result.ok() || reply.empty()) {
        VexLog::Info(where, "DownloadLastestVersionInfo parser error 2");
        PostError(ER_LIVE_VERSION, VexLog::Error(__FILE__, __LINE__, "reponse length : 0"));
        return false;
    }
    if (!live.LoadText(reply)) {
        VexLog::Info(where, "DownloadLastestVersionInfo parser error 3");
        PostError(ER_LIVE_VERSION, VexLog::Error(__FILE__, __LINE__, "paser error : %s", reply.substr(0, 512).c_str()));
        return false;
    }
    VexLog::Info(where, "live version : %s (installed %s)", live.liveVersion.c_str(), installed.c_str());
    m_info.SetState(liveVersionInfoReceived);
    return true;
}

bool Mediator::ReceiveMeta(const std::string& address, MetaParser& meta, bool live)
{
    m_info.SetState(live ? liveMetaRequested : patchMetaRequested);
    std::string body;
    const http::HttpResult result = ApiGet(address, body, 64u << 20);
    if (m_control.Ending())
        return false;
    bool trusted = true;
#ifdef VEX_UPDATER_BUILD
    // Nothing of an unsigned or forged document is read.
    std::string signature;
    trusted = result.ok() && ApiGet(MetaSignature::SignatureAddress(address), signature, 4096).ok()
              && MetaSignature::Verify(body, signature);
    if (m_control.Ending())
        return false;
    if (trusted && live) {
        m_signedMeta = body;
        m_metaSignature = signature;
    }
#endif
    const bool ok = result.ok() && !body.empty() && trusted && meta.LoadText(body);
    const std::string shown = http::HttpClient::loggable(address);
    m_info.PostMetaData(ok, shown, ok ? static_cast<int>(meta.Document().files.size()) : 0);
    if (ok && live)
        ReadGameManifest(meta.Document());
    m_info.SetState(live ? liveMetaReceived : patchMetaRecieved);
    if (!ok) {
        const std::string why = !result.ok() ? result.message : (!trusted ? "signature refused" : meta.Refusal());
        PostError(ER_META_RECEIVE,
                  VexLog::Error(__FILE__, __LINE__, "last meta receive error : %s %s", shown.c_str(), why.c_str()));
    }
    return ok;
}

Mediator::ApiReply Mediator::FetchPatchList(const std::string& installed, http::HttpClient& client)
{
    ApiReply reply;
    reply.address = ApiAddress("get_version_list", installed, reply.addressOk);
    if (reply.addressOk)
        reply.result = ApiGet(reply.address, reply.body, 4 << 20, &client);
    return reply;
}

bool Mediator::DownloadPatchList(const std::string& installed, PatchListParser& list, EarlyRequest& early)
{
    m_info.SetState(patchListInfoRequested);
    if (early.reply.valid()) {
        while (early.reply.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (m_control.Ending())
                early.abandon.store(true);
        }
    }
    const ApiReply reply = early.reply.valid() ? early.reply.get() : FetchPatchList(installed, *m_api);
    if (m_control.Ending())
        return false;
    const bool ok = reply.addressOk && reply.result.ok() && list.LoadText(reply.body);
    m_info.SetState(patchListInfoReceived);
    if (!ok)
        PostError(ER_META_RECEIVE, VexLog::Error(__FILE__, __LINE__, "version list receive error : %s %s",
                                                 http::HttpClient::loggable(reply.address).c_str(),
                                                 reply.result.message.c_str()));
    return ok;
}

bool Mediator::BuildSteps(const std::string& installed, const std::string& liveVersion,
                          const std::shared_ptr<MetaParser>& liveMeta, std::vector<Step>& steps,
                          EarlyRequest& earlyList)
{
    const int64_t from = VersionValue(installed);
    const int64_t to = VersionValue(liveVersion);
    if (from == 0 || from > to) {
        // Nothing usable to patch from: the live version, every file whole.
        steps.push_back({liveVersion, 0, liveMeta, true});
        return true;
    }
    PatchListParser list;
    if (!DownloadPatchList(installed, list, earlyList))
        return false;
    int64_t previous = from;
    for (const PatchListParser::Entry& entry : list.entries) {
        const int64_t version = VersionValue(entry.version);
        if (version <= previous || version >= to)
            continue;
        auto meta = std::make_shared<MetaParser>();
        if (!ReceiveMeta(entry.metaAddress, *meta, false))
            return false;
        steps.push_back({entry.version, previous, meta, false});
        previous = version;
    }
    steps.push_back({liveVersion, previous, liveMeta, false});
    return true;
}

void Mediator::CountTotals(const std::vector<Step>& steps)
{
    int64_t download = 0;
    int64_t data = 0;
    for (const Step& step : steps) {
        for (const FileRecord& original : step.meta->Document().files) {
            if (!original.isFile() || original.fileVer <= step.baseVersion)
                continue;
            const FileRecord record = step.wholeFiles ? original.asWholeFile() : original;
            download += record.payloadSize();
            data += record.oriSize;
        }
    }
    VexLog::Info("LibVex::Mediator::CountTotals", "Total DN : %lld    Total data : %lld",
                 static_cast<long long>(download), static_cast<long long>(data));
    m_info.ResetProgress(download, data);
}

void Mediator::LookAtFolders(const std::vector<Step>& steps) const
{
    // The work lists check every folder of the road in turn; on a cold disk each one's entry is
    // a read of its own (the folders of the root lie apart on it), behind whatever else the disk
    // is doing. Asked for together, they come in about the time of one.
    std::set<std::string> folders;
    for (const Step& step : steps) {
        for (const FileRecord& record : step.meta->Document().files) {
            const fs::path relative(record.relPath);
            if (record.isDir())
                folders.insert(relative.string());
            else if (record.isFile() && relative.has_parent_path())
                folders.insert(relative.parent_path().string());
        }
    }
    std::vector<std::string> paths;
    paths.reserve(folders.size());
    for (const std::string& folder : folders)
        paths.push_back(m_context.guard.Full(folder).string());
    lookAtAll(paths);
}

void Mediator::ReadBasesAhead(const std::vector<Step>& steps)
{
    // A path's first diff on the road applies to the installed file; later versions of the
    // path apply to files this run makes, and a path fetched whole first has no base to read.
    std::vector<const FileRecord*> first;
    std::set<std::string> seen;
    for (const Step& step : steps) {
        for (const FileRecord& record : step.meta->Document().files) {
            if (!record.isFile() || record.fileVer <= step.baseVersion || !seen.insert(record.relPath).second)
                continue;
            if (!step.wholeFiles && record.isDiff())
                first.push_back(&record);
        }
    }
    std::stable_sort(first.begin(), first.end(), [](const FileRecord* a, const FileRecord* b) {
        return DownloadManager::WorkSize(*a) > DownloadManager::WorkSize(*b);
    });
    std::vector<std::string> paths;
    paths.reserve(first.size());
    for (const FileRecord* record : first)
        paths.push_back(m_context.guard.Full(record->relPath).string());
    m_bases.Start(std::move(paths), m_control.EndingFlag());
}

void Mediator::StartWorkers()
{
    // Freeing a file mostly waits for the disk; as many as there are diff workers, whose
    // replaced files make most of that work.
    m_reaper.Start(std::max(2, m_context.diffWorkers));
    m_files.StartWorkers();
    m_zip.StartWorkers();
    m_diff.StartWorkers();
    m_download.StartWorkers();
}

void Mediator::StopWorkers()
{
    m_bases.Stop();
    m_download.StopWorkers();
    m_diff.StopWorkers();
    m_zip.StopWorkers();
    m_files.StopWorkers();
    m_reaper.Stop();
}

bool Mediator::DownloadLivePatch(const std::vector<Step>& steps)
{
    if (steps.size() == 1)
        ListWhileFetching(steps.front());
    else
        ListThenFetch(steps);
    LookAtUnchangedFiles(steps);
    if (!m_control.WaitForDownloads())
        return false;
    m_info.SetState(downloadEnd);
    if (!m_control.WaitForPass())
        return false;
    m_passRunning = false;
    m_info.SetState(unzipComplete);
    return true;
}

void Mediator::ListWhileFetching(const Step& step)
{
    // One version: its paths are all different, so no file waits for another and each can be
    // fetched the moment the list has made its folder and found it needed. The download queue
    // keeps the largest first among those listed so far; the list is done long before the
    // first large files are.
    VexLog::Info("LibVex::Mediator::DownloadLivePatch", "#### start live patch : version(%s)", step.version.c_str());
    m_info.SetState(downloadReady);
    m_passRunning = true;
    m_control.BeginListedPass(false);
    m_info.SetState(downloading);
    m_chains.Clear();
    const DownloadManager::Plan plan = m_download.CheckMeta(
        step.meta->Document(), step.version, step.baseVersion, step.wholeFiles, m_manifest.ExistExceptFile(),
        [this](PipelineJob job) {
            m_control.AddToPass();
            m_download.Enqueue(std::move(job));
        });
    m_info.AddDownloaded(plan.alreadyDone, false);
    m_control.EndListing();
}

void Mediator::ListThenFetch(const std::vector<Step>& steps)
{
    // Every version's files in one pass: a file waits only for the earlier version of its own
    // path (its base), not for the whole earlier version.
    std::vector<PipelineJob> jobs;
    for (const Step& step : steps) {
        VexLog::Info("LibVex::Mediator::DownloadLivePatch", "#### start live patch : version(%s)",
                     step.version.c_str());
        DownloadManager::Plan plan = m_download.CheckMeta(step.meta->Document(), step.version, step.baseVersion,
                                                          step.wholeFiles, m_manifest.ExistExceptFile());
        m_info.AddDownloaded(plan.alreadyDone, false);
        DropSuperseded(plan.foundCurrent, jobs);
        std::move(plan.jobs.begin(), plan.jobs.end(), std::back_inserter(jobs));
    }
    m_info.SetState(downloadReady);
    m_passRunning = true;
    m_control.BeginPass(jobs.size(), false);
    m_info.SetState(downloading);
    m_chains.Clear();
    std::vector<PipelineJob> ready = m_chains.Arrange(std::move(jobs));
    for (PipelineJob& job : ready)
        m_download.Enqueue(std::move(job)); // the queue hands out the largest first
}

void Mediator::LookAtUnchangedFiles(const std::vector<Step>& steps)
{
    // The final check looks at every file of the live version; those the road leaves alone
    // were not touched for long and their entries are on the disk. The version thread has
    // nothing else to do while the workers run, so it reads them now, beside the transfers,
    // and the final check finds them in memory. Only what already exists is looked at: the
    // files of this run are created by the workers meanwhile.
    if (steps.empty() || steps.front().wholeFiles)
        return;
    const int64_t installed = steps.front().baseVersion;
    for (const FileRecord& record : steps.back().meta->Document().files) {
        if (m_control.Ending())
            return;
        if (!record.isFile() || record.fileVer > installed)
            continue;
        struct stat st {};
        ::stat(m_context.guard.Full(record.relPath).c_str(), &st);
    }
}

void Mediator::DropSuperseded(const std::set<std::string>& current, std::vector<PipelineJob>& jobs)
{
    // A run killed after putting a later version of a file in place and before noting it: the
    // earlier versions' diffs of that file must not meet it; they count as done.
    if (current.empty())
        return;
    const auto superseded = [&](const PipelineJob& job) {
        if (!current.count(job.record.relPath))
            return false;
        m_lists.Append(WorkLists::Journal::Patched, job.version, job.record.num);
        m_info.AddDownloaded(job.record.payloadSize(), false);
        return true;
    };
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), superseded), jobs.end());
}

bool Mediator::RunExceptionPass(const MetaDocument& live, const std::string& liveVersion)
{
    const std::vector<FileRecord> failed = m_exceptions.TakeAll();
    const std::string marker = m_mapFolder + "/__exceptStart";
    if (FILE* file = std::fopen(marker.c_str(), "w"))
        std::fclose(file);
    else
        VexLog::Info("LibVex::Mediator::RunExceptionPass", "fail! create exceptionStart file");
    m_info.SetExceptionState(exceptionStart);

    std::map<std::string, const FileRecord*> byPath;
    for (const FileRecord& record : live.files)
        byPath[record.relPath] = &record;
    std::vector<PipelineJob> jobs;
    bool refused = false;
    for (const FileRecord& record : failed) {
        const auto found = byPath.find(record.relPath);
        if (found == byPath.end() || !found->second->isFile()) {
            VexLog::Info("LibVex::Mediator::RunExceptionPass", "not in the current version : %s", record.folder.c_str());
            continue;
        }
        PipelineJob job;
        job.record = found->second->asWholeFile();
        job.version = liveVersion;
        job.retryPass = true;
        job.payload = m_download.PayloadPath(job.record);
        job.target = m_context.guard.Full(job.record.relPath).string();
        if (!m_context.staging && !m_context.guard.PrepareParent(job.record.relPath)) {
            m_info.AddError(VexLog::Error(__FILE__, __LINE__, "create directory fail : %s", record.folder.c_str()));
            m_exceptions.Push(job.record, liveVersion);
            refused = true;
            continue;
        }
        m_info.GrowJob(job.record.payloadSize());
        jobs.push_back(std::move(job));
    }
    m_passRunning = true;
    m_control.BeginPass(jobs.size(), true);
    m_info.SetExceptionState(exceptionDownloading);
    for (PipelineJob& job : jobs)
        m_download.Enqueue(std::move(job));
    const bool finished = m_control.WaitForPass();
    if (!finished)
        return false;
    m_passRunning = false;
    m_info.SetExceptionState(exceptionEnd);
    const bool ok = !m_control.PassHadFailure() && !refused;
    if (ok)
        std::remove(marker.c_str());
    return ok;
}

std::vector<Mediator::FileState> Mediator::StatFiles(const MetaDocument& live) const
{
    // One look at each file, shared among a few threads: a file's entry not in memory costs a
    // read of the disk, and one thread would wait for them one by one.
    std::vector<FileState> states(live.files.size());
    const size_t threads = std::min<size_t>(8, std::max<size_t>(1, live.files.size() / 256));
    const auto look = [&](size_t first) {
        for (size_t index = first; index < live.files.size(); index += threads) {
            const FileRecord& record = live.files[index];
            if (!record.isFile())
                continue;
            struct stat st {};
            FileState& state = states[index];
            state.error = ::stat(m_context.guard.Full(record.relPath).c_str(), &st) == 0 ? 0 : errno;
            state.st_mode = st.st_mode;
            state.st_size = st.st_size;
        }
    };
    std::vector<std::thread> helpers;
    for (size_t first = 1; first < threads; ++first)
        helpers.emplace_back(look, first);
    look(0);
    for (std::thread& helper : helpers)
        helper.join();
    return states;
}

bool Mediator::FinalCheck(const MetaDocument& live, bool byHash)
{
    m_info.SetState(finalCheckStart);
    int64_t total = 0;
    for (const FileRecord& record : live.files) {
        if (record.isFile())
            total += record.oriSize;
    }
    const std::vector<FileState> states = StatFiles(live);
    bool ok = true;
    int64_t done = 0;
    for (size_t index = 0; index < live.files.size(); ++index) {
        const FileRecord& record = live.files[index];
        if (record.isDir() || !record.isFile())
            continue;
        const FileState& st = states[index];
        if (st.error != 0 || !S_ISREG(st.st_mode)) {
            const int error = st.error;
            m_exceptions.Push(record, live.text("version_no"));
            m_lists.AppendChecked(record.folder);
            m_info.AddError(VexLog::Error(__FILE__, __LINE__, "[ ERROR final ] error code : %d, not exist file : %s ",
                                          error, record.folder.c_str()));
            ok = false;
        } else if (st.st_size != record.oriSize) {
            m_exceptions.Push(record, live.text("version_no"));
            m_lists.AppendChecked(record.folder);
            m_info.AddError(VexLog::Error(__FILE__, __LINE__, "[ ERROR final ] file size diffrent : %s [%lld][%lld]",
                                          record.folder.c_str(), static_cast<long long>(st.st_size),
                                          static_cast<long long>(record.oriSize)));
            ok = false;
        } else if (byHash
                   && !VexCore::Sha256::sameHex(VexCore::Sha256::ofFile(m_context.guard.Full(record.relPath).string()),
                                                record.oriHex)) {
            m_exceptions.Push(record, live.text("version_no"));
            m_lists.AppendChecked(record.folder);
            m_info.AddError(VexLog::Error(__FILE__, __LINE__, "[ ERROR final ] file hash diffrent : %s",
                                          record.folder.c_str()));
            ok = false;
        }
        done += record.oriSize;
        m_info.PostCheckProgress(total, done);
    }
    m_info.SetState(finalCheckEnd);
    return ok;
}

void Mediator::ReadGameManifest(const MetaDocument& meta)
{
    lastVersionInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.service_code, meta.text("service_code"));
    copyField(info.service_name, meta.text("service_name"));
    info.version_no = static_cast<int>(VersionValue(meta.text("version_no")));
    copyField(info.root_folder, meta.text("root_folder"));
    copyField(info.execution, meta.text("execution"));
    copyField(info.extract_size, meta.text("extract_size"));
    copyField(info.packed_size, meta.text("packed_size"));
    copyField(info.directx, meta.text("directx"));
    copyField(info.vcredist, meta.text("vcredist"));
    copyField(info.addons, meta.text("addons"));
    copyField(info.dotnet, meta.text("dotnet"));
    copyField(info.eula, meta.text("eula"));
    copyField(info.migration_reg, meta.text("migration_reg"));
    copyField(info.migration_path, meta.text("migration_path"));
    copyField(info.startpos, meta.text("startpos"));
    std::lock_guard<std::mutex> lock(m_versionMutex);
    m_lastVersion = info;
}

} // namespace LibVex
