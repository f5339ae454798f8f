#include "updaterflow.h"

#include "qaliveinfoparser.h"

#include "vex/metaparser.h"
#include "vex/updater/metasignature.h"
#include "vex/updater/updatersettings.h"
#include "vex/vexlog.h"

#include <cstring>
#include <filesystem>

namespace LibVex {

namespace {

constexpr const char* kWhere = "LibVex::Mediator::VersionThread";

std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool https(const std::string& address) { return address.rfind("https://", 0) == 0; }

} // namespace

UpdaterFlow::UpdaterFlow(Mediator& mediator)
    : m(mediator), m_journal(PathGuard(), std::string())
{
}

Mediator::Outcome UpdaterFlow::Run()
{
    m.CloseListFiles();
    {
        std::lock_guard<std::mutex> lock(m.m_recordMutex);
        m.m_runRecord = m.m_record;
    }
    {
        std::lock_guard<std::mutex> lock(m.m_versionMutex);
        std::memset(&m.m_lastVersion, 0, sizeof m.m_lastVersion);
    }
    m.m_exceptions.Clear();
    m.m_info.ResetProgress(0, 0);
    const VexInfo& record = m.m_runRecord;
    if (!m.PrepareContext(record) || !m.TakeRootLock())
        return Mediator::Outcome::Failed;
    struct LockRelease
    {
        RootLock& lock;
        ~LockRelease() { lock.Release(); }
    } release{m.m_rootLock};
    // Before anything else touches the folder: a swap a killed run left half done is undone.
    m_journal = SwapJournal(m.m_context.guard, m.m_mapFolder);
    if (!m_journal.Recover()) {
        m.PostError(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "swap journal cannot be cleared : %s",
                                            m_journal.Path().c_str()));
        return Mediator::Outcome::Failed;
    }
    if (!SecureBases())
        return Mediator::Outcome::Failed;
    std::string installed = fieldText(record.version, sizeof record.version);
    if (!IsDecimal(installed))
        installed = "0";
    if (!m.CreateWorkFolder())
        return Mediator::Outcome::Failed;
    ForgetEarlierJournals();
    m.OpenListFiles();
    m.OpenCurrentFiles();
    const Mediator::Outcome outcome = Patch(installed);
    if (outcome == Mediator::Outcome::Failed || outcome == Mediator::Outcome::Stopped)
        m.m_lists.CloseJournals();
    return outcome;
}

bool UpdaterFlow::SecureBases()
{
    const VexInfo& record = m.m_runRecord;
    for (const std::string& base : {fieldText(record.patch_api_url, sizeof record.patch_api_url),
                                    fieldText(record.download_url, sizeof record.download_url)}) {
        if (!https(base)) {
            m.PostError(ER_REQUEST_SETUP, VexLog::Error(__FILE__, __LINE__, "the updater talks only https : %s",
                                                        http::HttpClient::loggable(base).c_str()));
            return false;
        }
    }
    return true;
}

void UpdaterFlow::ForgetEarlierJournals()
{
    // The updater keeps nothing of an earlier run but partial payloads (resumed with Range and
    // hashed whole): its files were only staged, so a journal saying "in place" would lie.
    WorkLists::RemoveJournals(m.m_mapFolder);
}

Mediator::Outcome UpdaterFlow::Patch(const std::string& installed)
{
    const std::string root = m.m_context.root;
    const bool qa = MetaSignature::QaHonoured(root + "/" + UpdaterSettings::kQaMarker, UpdaterSettings::ReleaseBuild());
    QaLiveInfoParser live(UpdaterSettings::QaMetaBase());
    if (!m.DownloadLastestVersionInfo(installed, live, qa ? "get_qa_version" : "get_live_version"))
        return m.Failure();
    const int64_t from = VersionValue(installed);
    const int64_t to = VersionValue(live.liveVersion);
    if (installed != "0" && from >= to) {
        if (from > to)
            VexLog::Info(kWhere, "installed version %s is above %s : no downgrade", installed.c_str(),
                         live.liveVersion.c_str());
        m.CloseListFiles();
        m.RemoveWorkFolder();
        return Mediator::Outcome::AlreadyCurrent;
    }
    auto meta = std::make_shared<MetaParser>();
    if (!https(live.metaAddress)) {
        m.m_info.SetState(liveMetaRequested);
        m.m_info.SetState(liveMetaReceived);
        m.PostError(ER_META_RECEIVE, VexLog::Error(__FILE__, __LINE__, "last meta receive error : %s (not https)",
                                                   http::HttpClient::loggable(live.metaAddress).c_str()));
        m.m_lists.CloseListFiles();
        return Mediator::Outcome::Failed;
    }
    if (!m.ReceiveMeta(live.metaAddress, *meta, true)) {
        m.m_lists.CloseListFiles();
        return m.Failure();
    }
    // A signed document of another version (an old one served again) is no update to this one.
    if (VersionValue(meta->Document().text("version_no")) != to) {
        m.PostError(ER_META_RECEIVE,
                    VexLog::Error(__FILE__, __LINE__, "last meta receive error : %s (version %s, not %s)",
                                  http::HttpClient::loggable(live.metaAddress).c_str(),
                                  meta->Document().text("version_no").c_str(), live.liveVersion.c_str()));
        m.m_lists.CloseListFiles();
        return Mediator::Outcome::Failed;
    }
    const Mediator::Step step{live.liveVersion, from, meta, true};
    m.CountTotals({step});
    m.m_context.staging = &m_staging;
    m.StartWorkers();
    const bool passed = m.DownloadLivePatch(step);
    bool retryFailed = false;
    if (passed && m.m_exceptions.Count() > 0)
        retryFailed = !m.RunExceptionPass(meta->Document(), live.liveVersion);
    m.StopWorkers();
    m.m_context.staging = nullptr;

    // Nothing is in place yet: a stop or an error here leaves the folder as it was.
    if (m.m_control.Failed() || m.m_control.StopRequested()) {
        m.m_lists.CloseListFiles();
        return m.Failure();
    }
    if (retryFailed) {
        m.m_info.SetState(failCycle);
        return Undone(ER_EXCEPTION_PROCESS, "ER_EXCEPTION_PROCESS_FAIL");
    }
    return Apply(live.liveVersion, *meta);
}

Mediator::Outcome UpdaterFlow::Apply(const std::string& version, const MetaParser& meta)
{
    std::string why;
    if (!m_journal.Swap(m_staging.Files(), m_staging.Folders(), why))
        return Undone(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "swap fail : %s", why.c_str()));
    if (m.m_control.StopRequested()) {
        m_journal.Rollback();
        EndRun();
        return Mediator::Outcome::Stopped;
    }
    if (!m.FinalCheck(meta.Document()))
        return Undone(ER_FINAL_CHECK, "ER_FINAL_CHECK_FAIL");
    if (!m_journal.Commit())
        return Undone(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "swap journal commit fail : %s",
                                              m_journal.Path().c_str()));
    m.m_lists.TruncateExcept();
    {
        // From now on the engine's own record names the new version (GetRegServiceCode).
        std::lock_guard<std::mutex> lock(m.m_recordMutex);
        std::memset(m.m_record.version, 0, sizeof m.m_record.version);
        std::strncpy(m.m_record.version, version.c_str(), sizeof m.m_record.version - 1);
    }
    EndRun();
    return Mediator::Outcome::Completed;
}

Mediator::Outcome UpdaterFlow::Undone(errorCode code, const std::string& text)
{
    m_journal.Rollback();
    m.PostError(code, text);
    EndRun();
    return Mediator::Outcome::Failed;
}

void UpdaterFlow::EndRun()
{
    m.CloseListFiles();
    if (!m_journal.Pending()) {
        m.RemoveWorkFolder();
        return;
    }
    // A swap that could not be wholly undone keeps its journal for the next run.
    std::error_code error;
    std::filesystem::remove_all(m.m_context.tmpFolder, error);
}

} // namespace LibVex
