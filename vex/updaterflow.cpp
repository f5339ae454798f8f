#include "updaterflow.h"

#include "qaliveinfoparser.h"

#include "vex/metaparser.h"
#include "appliedrecord.h"
#include "vex/updater/metasignature.h"
#include "vex/updater/updatersettings.h"
#include "vex/vexlog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace LibVex {

namespace {

constexpr const char* kWhere = "LibVex::Mediator::VersionThread";

std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool https(const std::string& address) { return address.rfind("https://", 0) == 0; }

bool isRealFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
    m.m_context.http.extraCaFromEnvironment = UpdaterSettings::ExtraCaHonoured();
    if (!m.PrepareContext(record) || !m.TakeRootLock())
        return Mediator::Outcome::Failed;
    struct LockRelease
    {
        RootLock& lock;
        ~LockRelease() { lock.Release(); }
    } release{m.m_rootLock};
    // A work folder left behind means the run before did not end cleanly.
    const bool unclean = isRealFolder(m.m_mapFolder);
    // Before anything else touches the folder: a swap a killed run left half done is settled.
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
    const Mediator::Outcome outcome = Patch(installed, unclean || m_journal.FoundJournal());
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

Mediator::Outcome UpdaterFlow::Patch(const std::string& installed, bool unclean)
{
    const std::string root = m.m_context.root;
    // The folder's own proof of the version last swapped in: the caller's record (a registry
    // value that may be missing or old) never lets an older version in.
    const int64_t proven = AppliedRecord::Version(root);
    const int64_t from = std::max(VersionValue(installed), proven);
    const std::string fromText = from > 0 ? std::to_string(from) : installed;
    const bool qa = MetaSignature::QaHonoured(root + "/" + UpdaterSettings::kQaMarker, UpdaterSettings::ReleaseBuild());
    QaLiveInfoParser live(UpdaterSettings::QaMetaBase());
    if (!m.DownloadLastestVersionInfo(fromText, live, qa ? "get_qa_version" : "get_live_version"))
        return m.Failure();
    const int64_t to = VersionValue(live.liveVersion);
    // Equal versions are looked at again when the run before did not end cleanly, or when the
    // caller does not know yet what the folder holds: its files are checked by hash.
    const bool recheck = from == to && (unclean || VersionValue(installed) != from);
    if (fromText != "0" && from >= to && !recheck) {
        if (from > to)
            VexLog::Info(kWhere, "installed version %s is above %s : no downgrade", fromText.c_str(),
                         live.liveVersion.c_str());
        // The caller learns the version the folder holds (GetRegServiceCode), so it can record
        // it instead of asking for the update again.
        if (from > VersionValue(installed))
            RecordVersion(fromText);
        m.CloseListFiles();
        m.RemoveWorkFolder();
        return Mediator::Outcome::AlreadyCurrent;
    }
    auto meta = std::make_shared<MetaParser>();
    if (!https(live.metaAddress)) {
        m.m_info.SetState(liveMetaRequested);
        m.m_info.SetState(liveMetaReceived);
        return Refused(live.metaAddress, "not https");
    }
    if (!m.ReceiveMeta(live.metaAddress, *meta, true)) {
        m.m_lists.CloseListFiles();
        return m.Failure();
    }
    // A signed document of another version (an old one served again) is no update to this one.
    if (VersionValue(meta->Document().text("version_no")) != to)
        return Refused(live.metaAddress,
                       "version " + meta->Document().text("version_no") + ", not " + live.liveVersion);
    // The folder's proof of its version is the engine's own file, never one of a version.
    if (std::any_of(meta->Document().files.begin(), meta->Document().files.end(),
                    [](const FileRecord& r) { return r.relPath == AppliedRecord::kFileName; }))
        return Refused(live.metaAddress, std::string("names ") + AppliedRecord::kFileName);
    const Mediator::Step step{live.liveVersion, fromText == "0" ? 0 : from, meta, true};
    m.CountTotals({step});
    m.m_context.staging = &m_staging;
    m.StartWorkers();
    const bool passed = m.DownloadLivePatch({step});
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
    return Apply(live.liveVersion, *meta, recheck && VersionValue(installed) == from);
}

Mediator::Outcome UpdaterFlow::Apply(const std::string& version, const MetaParser& meta, bool onlyChecked)
{
    // A folder looked at again whose files all proved right by hash, for a caller that knew
    // its version: nothing changes.
    if (onlyChecked && m_staging.Files().empty()) {
        m.m_lists.TruncateExcept();
        EndRun();
        return Mediator::Outcome::AlreadyCurrent;
    }
    const std::string record = m.m_context.tmpFolder + "/" + AppliedRecord::kFileName;
    if (!AppliedRecord::Write(record, m.m_signedMeta, m.m_metaSignature))
        return Undone(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "cannot write %s", record.c_str()));
    m_staging.Add(AppliedRecord::kFileName, record, 0644);
    std::string why;
    if (!m_journal.Swap(m_staging.Files(), m_staging.Folders(), why))
        return Undone(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "swap fail : %s", why.c_str()));
    if (m.m_control.StopRequested()) {
        m_journal.Rollback();
        EndRun();
        return Mediator::Outcome::Stopped;
    }
    // Success means every file of the version is in place with its hash, not merely its size.
    if (!m.FinalCheck(meta.Document(), true))
        return Undone(ER_FINAL_CHECK, "ER_FINAL_CHECK_FAIL");
    if (!m_journal.Commit())
        return Undone(ER_WRITE, VexLog::Error(__FILE__, __LINE__, "swap journal commit fail : %s",
                                              m_journal.Path().c_str()));
    m.m_lists.TruncateExcept();
    RecordVersion(version); // from now on the engine's own record names the new version
    EndRun();
    return Mediator::Outcome::Completed;
}

Mediator::Outcome UpdaterFlow::Refused(const std::string& metaAddress, const std::string& why)
{
    m.PostError(ER_META_RECEIVE, VexLog::Error(__FILE__, __LINE__, "last meta receive error : %s (%s)",
                                               http::HttpClient::loggable(metaAddress).c_str(), why.c_str()));
    m.m_lists.CloseListFiles();
    return Mediator::Outcome::Failed;
}

void UpdaterFlow::RecordVersion(const std::string& version)
{
    std::lock_guard<std::mutex> lock(m.m_recordMutex);
    std::memset(m.m_record.version, 0, sizeof m.m_record.version);
    std::strncpy(m.m_record.version, version.c_str(), sizeof m.m_record.version - 1);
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
