#include "filemanager.h"

#include "exceptionmanager.h"
#include "filereaper.h"
#include "infomanager.h"
#include "pathchains.h"
#include "runcontrol.h"
#include "vexlog.h"
#include "worklists.h"
#include "zlibinterface.h"

#ifdef VEX_UPDATER_BUILD
#include "updater/stagingarea.h"
#endif

#include "platform/vexcore/sha256.h"
#include "platform/vexcore/vexfacade.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace LibVex {

namespace {

bool diskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

} // namespace

FileManager::FileManager(EngineContext& context) : m_context(context) {}

FileManager::~FileManager() { StopWorkers(); }

void FileManager::StartWorkers()
{
    std::lock_guard<std::mutex> lock(m_lastMutex);
    const size_t workers = static_cast<size_t>(std::max(1, m_context.downloadWorkers));
    m_lastNum.assign(workers, -1);
    m_lastVersion.assign(workers, std::string());
    m_running = true;
}

void FileManager::StopWorkers()
{
    std::lock_guard<std::mutex> lock(m_lastMutex);
    if (!m_running)
        return;
    m_running = false;
    for (size_t worker = 0; worker < m_lastNum.size(); ++worker) {
        if (m_lastNum[worker] >= 0 && m_context.lists)
            m_context.lists->WriteCurrent(static_cast<int>(worker), m_lastNum[worker], m_lastVersion[worker]);
    }
}

std::string FileManager::NewName(const std::string& target)
{
    const fs::path path(target);
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string(); // with its dot
    return (path.parent_path() / (stem + "_new" + (extension.empty() ? std::string(".") : extension))).string();
}

bool FileManager::PutInPlace(const std::string& product, const std::string& target, FileReaper* reaper)
{
    const int replaced = reaper ? reaper->Hold(target) : -1;
    const bool renamed = std::rename(product.c_str(), target.c_str()) == 0;
    const int renameError = errno;
    if (reaper)
        reaper->Release(replaced);
    if (renamed)
        return true;
    errno = renameError;
    if (errno != EXDEV)
        return false;
    const std::string beside = NewName(target);
    std::error_code error;
    fs::copy_file(product, beside, fs::copy_options::overwrite_existing, error);
    if (error || std::rename(beside.c_str(), target.c_str()) != 0) {
        ::unlink(beside.c_str());
        return false;
    }
    ::unlink(product.c_str());
    return true;
}

bool FileManager::PlaceUnnamed(FileDescriptor& product, const std::string& target, FileReaper* reaper)
{
    const std::string self = "/proc/self/fd/" + std::to_string(product.get());
    const auto link = [&self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    bool placed = link(target);
    if (!placed && errno == EEXIST) {
        // An installed file is replaced by a rename within its own folder, never left half
        // replaced; a name left beside it by an earlier run gives way.
        const std::string beside = NewName(target);
        ::unlink(beside.c_str());
        if (link(beside)) {
            const int replaced = reaper ? reaper->Hold(target) : -1;
            placed = std::rename(beside.c_str(), target.c_str()) == 0;
            const int renameError = errno;
            if (reaper)
                reaper->Release(replaced);
            if (!placed)
                ::unlink(beside.c_str());
            errno = renameError;
        }
    }
    const int placeError = errno;
    if (product.CloseChecked() != 0 && placed) {
        const int closeError = errno;
        ::unlink(target.c_str());
        errno = closeError;
        return false;
    }
    errno = placeError;
    return placed;
}

bool FileManager::CheckUnzip(PipelineJob& job)
{
    const FileRecord& record = job.record;
    InfoManager& info = *m_context.info;
    const char* folder = record.folder.c_str();
    if (job.code == ZlibInterface::kWriteFailed && diskFull(job.writeErrno)) {
        m_context.control->Fail(ER_UNZIP_DISK_FULL,
                                VexLog::Error(__FILE__, __LINE__, "Unzip error : %s (disk full)", folder));
        return false;
    }
    if (job.code == ZlibInterface::kPayloadDamaged)
        return false; // told as a download error already
    bool ok = job.code == 0;
    if (job.code == Inflater::kTooLarge)
        info.PostError(ER_UNZIP_CHECK, VexLog::Error(__FILE__, __LINE__, "Unzip file larger than its record %s", folder));
    if (ok) {
        struct stat st {};
        const int found = job.productFile.valid() ? ::fstat(job.productFile.get(), &st) : ::stat(job.product.c_str(), &st);
        if (found != 0) {
            info.PostError(ER_UNZIP_CHECK, VexLog::Error(__FILE__, __LINE__, "Unzip file no exist %s", folder));
            ok = false;
        } else if (st.st_size != record.oriSize) {
            info.PostError(ER_UNZIP_CHECK, VexLog::Error(__FILE__, __LINE__, "Unzip file size not same %s", folder));
            ok = false;
        } else if (!VexCore::Sha256::sameHex(job.digest, record.oriHex)) {
            info.PostError(ER_UNZIP_CHECK, VexLog::Error(__FILE__, __LINE__, "Unzip file hash not same %s", folder));
            ok = false;
        }
    }
    if (!ok) {
        VexLog::Info("LibVex::FileManager::CheckResult", "Uncompress error code : %d", job.code);
        info.PostError(ER_UNZIP, VexLog::Error(__FILE__, __LINE__, "Unzip error : %s", folder));
    }
    return ok;
}

bool FileManager::CheckDiff(PipelineJob& job)
{
    const auto result = static_cast<VexCore::DecodeResult>(job.code);
    const char* folder = job.record.folder.c_str();
    if (result == VexCore::DecodeResult::DiskFull || result == VexCore::DecodeResult::OutputFailed) {
        m_context.control->Fail(ER_DIFF_WRITE, VexLog::Error(__FILE__, __LINE__, "diff decode error : %s (%s)", folder,
                                                             VexCore::decodeResultText(result)));
        return false;
    }
    if (result != VexCore::DecodeResult::Ok) {
        m_context.info->PostError(ER_DIFF_DECODE, VexLog::Error(__FILE__, __LINE__, "diff decode error : %s (%s)",
                                                                folder, VexCore::decodeResultText(result)));
        return false;
    }
    return true;
}

bool FileManager::CheckResult(PipelineJob& job)
{
    if (m_context.control->Ending())
        return false; // a stopped or failed run reports nothing more
    const bool unzip = job.stage == PipelineJob::Stage::Unzip;
    bool ok = unzip ? CheckUnzip(job) : CheckDiff(job);
    if (m_context.control->Failed())
        return false; // a fatal error ends the run; nothing more is reported for this file
    // The folders were checked when the work list was made; check again right before the
    // rename, so a link planted meanwhile cannot carry the file out of the root.
    if (ok && !m_context.staging && !m_context.guard.PrepareParent(job.record.relPath)) {
        m_context.info->PostError(unzip ? ER_UNZIP : ER_DIFF_DECODE,
                                  VexLog::Error(__FILE__, __LINE__, "folder outside the install root : %s",
                                                job.record.folder.c_str()));
        ok = false;
    }
    bool staged = false;
#ifdef VEX_UPDATER_BUILD
    if (ok && m_context.staging) {
        m_context.staging->Add(job.record.relPath, job.product, job.record.mode);
        staged = true;
    }
#endif
    const auto place = [&job, this] {
        return job.productFile.valid() ? PlaceUnnamed(job.productFile, job.target, m_context.reaper)
                                       : PutInPlace(job.product, job.target, m_context.reaper);
    };
    if (ok && !staged && !place()) {
        const int error = errno;
        const std::string text = VexLog::Error(__FILE__, __LINE__, "file replace fail : %s errorCode : %d",
                                               job.record.folder.c_str(), error);
        if (diskFull(error)) {
            m_context.control->Fail(unzip ? ER_UNZIP_DISK_FULL : ER_DIFF_WRITE, text);
            return false;
        }
        m_context.info->PostError(unzip ? ER_UNZIP : ER_DIFF_DECODE, text);
        ok = false;
    }
    // Journalled before it is told, so whatever was reported as in place is known on a restart.
    if (ok) {
        if (!unzip)
            VexLog::Info("LibVex::DiffManager::Decode", "diff success : output(%s), origin(%s)", job.target.c_str(),
                         job.record.folder.c_str());
        const auto journal = job.retryPass ? WorkLists::Journal::RetryPlaced
                                           : (unzip ? WorkLists::Journal::Unzipped : WorkLists::Journal::Patched);
        m_context.lists->Append(journal, job.version, job.record.num);
        std::lock_guard<std::mutex> lock(m_lastMutex);
        if (job.worker >= 0 && static_cast<size_t>(job.worker) < m_lastNum.size()) {
            m_lastNum[job.worker] = job.record.num;
            m_lastVersion[job.worker] = job.version;
        }
        if (m_context.staging)
            m_context.lists->WriteCurrent(job.worker, job.record.num, job.version); // at once, not at the end
    } else {
        ::unlink(job.product.c_str());
        m_context.exceptions->Push(job.record, job.version);
    }
    if (unzip)
        m_context.info->PostUnzipResult(ok, job.record.folder, job.code, job.record.oriSize, job.record.zipSize);
    else
        m_context.info->PostDiffResult(ok, job.record.folder, job.code);
    if (m_context.chains)
        m_context.chains->Finished(job, ok);
    else
        m_context.control->FileFinished(ok);
    return ok;
}

} // namespace LibVex
