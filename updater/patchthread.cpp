#include "patchthread.h"

#include "updaterfiles.h"

#include "platform/os/windowsname.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>

#include <cstring>

namespace {

constexpr int kErrorNetwork = 50003;
constexpr int kErrorWrite = 50004;
constexpr int kErrorMeta = 50006;
constexpr int kErrorWorkFolder = 80001;
constexpr int kDiskFullErrors[] = {60004, 70002};
constexpr int kFailureErrors[] = {50004, 50006, 60004, 70002, 80000, 80001, 80002};
// How the engine words the two causes that share their code with others.
constexpr const char* kDiskFullText = "(disk full)";
constexpr const char* kInUseText = "in use by another run";
constexpr int kStateReady = 0;
constexpr int kStateMetaReceived = 6;
constexpr int kStateAlreadyPatched = 21;
constexpr int kStateComplete = 22;
// How long a closing worker waits for a stopped run to post its last state.
constexpr int kStopWaitMs = 30000;

// The file's identity (device and inode); 0 when it does not exist.
quint64 identityOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return (quint64(status.st_dev) << 32) ^ quint64(status.st_ino);
}

// Copies text with its terminating zero; false when it does not fit.
template <std::size_t N>
bool copyField(char (&field)[N], const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() >= int(N) || bytes.contains('\0'))
        return false;
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

} // namespace

PatchThread::PatchThread(Endpoints endpoints)
    : m_endpoints(std::move(endpoints))
    , m_facade(std::make_unique<LibVex::LibVexFacade>())
{
}

PatchThread::~PatchThread()
{
    // A run still going (the member closed the window) is stopped and allowed to post its
    // last state first, so no callback meets a facade that is being destroyed; the facade
    // then joins every engine thread.
    m_closing.store(true);
    if (m_running.load()) {
        m_facade->Stop();
        for (int waited = 0; m_running.load() && waited < kStopWaitMs; waited += 10)
            QThread::msleep(10);
    }
    m_facade.reset();
    wait();
}

bool PatchThread::startPatch(const QString& programFolder, const QString& serviceNumber, int installedVersion)
{
    LibVex::VexInfo info;
    std::memset(&info, 0, sizeof info);
    bool fits = copyField(info.version, QString::number(installedVersion));
    fits = copyField(info.root_folder, programFolder) && fits;
    info.service_code = serviceNumber.toInt(nullptr, 10);
    fits = copyField(info.patch_api_url, m_endpoints.patchApiBase) && fits;
    fits = copyField(info.download_url, m_endpoints.downloadBase) && fits;
    if (!fits) {
        // A folder the record cannot hold is never cut short into another folder.
        endRun(kUnlistedFailure);
        return false;
    }
    m_installedVersion = installedVersion;
    m_selfProgram = programFolder + localProgramName(UpdaterFiles::kSelfProgram);
    m_selfIdentity = identityOf(m_selfProgram);
    m_facade->SetInfo(info);
    m_facade->SetCallBack(this);
    m_running.store(true);
    m_facade->Start();
    return true;
}

void PatchThread::OnState(LibVex::downloadState state)
{
    switch (int(state)) {
    case kStateComplete:
        endRun(completedVersion());
        m_running.store(false);
        break;
    case kStateMetaReceived:
        if (!m_ended.load())
            m_result.store(m_facade->GetLastVersionInfo().version_no);
        break;
    case kStateAlreadyPatched:
        // A folder that holds a newer version than the caller recorded (the registry value was
        // lost or rolled back) reports it, so it is recorded and the client stops asking.
        endRun(m_facade->GetRegServiceCode("") > m_installedVersion ? m_facade->GetRegServiceCode("")
                                                                     : kAlreadyCurrent);
        m_running.store(false);
        break;
    case kStateReady:
        // Every failed run ends with this state; one without a listed error still ends.
        endRun(kUnlistedFailure);
        m_running.store(false);
        break;
    default:
        break;
    }
}

void PatchThread::OnReceiveMetaData(bool, const char*, int) {}

// This engine reports completion only while it checks the files at the end, so the bar also
// follows the download; it never moves back when the check starts again from zero.
void PatchThread::OnDownloadState(int64_t, int64_t done, int64_t total)
{
    reportProgress(percentOf(total, done));
}

void PatchThread::OnCompleteState(int64_t total, int64_t done)
{
    reportProgress(percentOf(total, done));
}

void PatchThread::reportProgress(int percent)
{
    int shown = m_progress.load();
    while (percent > shown) {
        if (m_progress.compare_exchange_weak(shown, percent)) {
            emit signalGUI(percent);
            return;
        }
    }
}

void PatchThread::OnUnZipResult(bool, const char*, int, int64_t, int64_t) {}

void PatchThread::OnDiffDecodeResult(bool, const char*, int) {}

void PatchThread::OnError(LibVex::errorCode code, const char* text)
{
    const int result = resultForError(int(code), text);
    if (result != 0)
        endRun(result);
}

int PatchThread::resultForError(int code, const char* text)
{
    const QByteArray said(text ? text : "");
    if (code == kErrorNetwork)
        return kNetworkFailure;
    if (code == kErrorMeta)
        return kPublicationRefused;
    if (code == kErrorWorkFolder && said.contains(kInUseText))
        return kAnotherRun;
    for (const int disk : kDiskFullErrors) {
        if (code == disk)
            return kDiskFull;
    }
    if (code == kErrorWrite && said.contains(kDiskFullText))
        return kDiskFull;
    for (const int listed : kFailureErrors) {
        if (code == listed)
            return kUpdateFailure;
    }
    return 0;
}

int PatchThread::percentOf(int64_t total, int64_t done)
{
    if (total == 0)
        return -1;
    return int(double(done) / double(total) * 100.0);
}

void PatchThread::run()
{
    emit signalGUI(100);
}

void PatchThread::timerEvent(QTimerEvent*) {}

void PatchThread::endRun(int result)
{
    if (m_ended.exchange(true))
        return;
    m_result.store(result);
    if (!m_closing.load())
        start();
}

int PatchThread::completedVersion()
{
    int version = m_facade->GetLastVersionInfo().version_no;
    // The engine knows the updater program by its Windows name; here the program file has
    // another, so a replacement of it shows as a new file under the program's path.
    if (version < kSelfUpdateOffset && selfProgramReplaced())
        version += kSelfUpdateOffset;
    return version;
}

bool PatchThread::selfProgramReplaced() const
{
    return m_selfIdentity != 0 && identityOf(m_selfProgram) != m_selfIdentity;
}
