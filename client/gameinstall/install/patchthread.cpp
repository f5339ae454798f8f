#include "patchthread.h"

#include "client/gameinstall/engine/downloadengines.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "installedgames.h"
#include "removefolder.h"
#include "toviinfomanager.h"

#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutexLocker>

#include <cstring>

namespace {

// The client's declaration of the engine's record: the engine reads the first 2116 bytes.
struct ClientVexInfo
{
    LibVex::VexInfo info;
    char reserved[1024];
};
static_assert(sizeof(ClientVexInfo) == 3140, "the client's start-up record is 3140 bytes");

template <size_t N>
bool copyText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() >= static_cast<int>(N))
        return false; // cutting an address or folder would send the engine somewhere else
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
    field[bytes.size()] = '\0';
    return true;
}

bool isListedError(int code)
{
    switch (code) {
    case LibVex::ER_CONNECTION:
    case LibVex::ER_WRITE:
    case LibVex::ER_META_RECEIVE:
    case LibVex::ER_UNZIP_DISK_FULL:
    case LibVex::ER_DIFF_WRITE:
    case LibVex::ER_EXCEPTION_PROCESS:
    case LibVex::ER_WORK_FOLDER:
    case LibVex::ER_FINAL_CHECK: return true;
    default: return false;
    }
}

} // namespace

PatchThread::PatchThread(QObject* parent)
    : QThread(parent)
{
    QString error;
    m_engine = DownloadEngines::create(&error);
    if (!m_engine)
        qWarning().noquote() << "PatchThread::PatchThread   no download engine:" << error;
    m_sinceReport.start();
}

PatchThread::~PatchThread()
{
    m_engine.reset();
    wait();
}

void PatchThread::run() {}

QString PatchThread::gameCode() const
{
    QMutexLocker locker(&m_lock);
    return m_gameCode;
}

int PatchThread::result() const
{
    QMutexLocker locker(&m_lock);
    return m_result;
}

QString PatchThread::executable() const
{
    QMutexLocker locker(&m_lock);
    return m_executable;
}

QString PatchThread::exeArgs() const
{
    QMutexLocker locker(&m_lock);
    return m_exeArgs;
}

void PatchThread::startDownload(const QString& gameCode, int installedVersion, const QString& exeArgs)
{
    {
        QMutexLocker locker(&m_lock);
        m_gameCode = gameCode;
        m_exeArgs = exeArgs;
    }
    const QString gamePath = InstalledGames::gamePath(gameCode);
    if (gamePath.isEmpty() || !GameRecordSource::find(gameCode)) {
        qWarning().noquote() << "PatchThread::startDownload   no install folder for game" << gameCode;
        failToStart();
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        m_installFolder = gamePath;
        m_installedVersion = installedVersion;
        m_workFolder = gamePath + QStringLiteral("/__map");
    }
    if (QFileInfo(m_workFolder).isDir()) {
        switch (askResume()) {
        case Resume::Resume: RemoteLog::Instance().sendLog(QStringLiteral("game.download.continue")); break;
        case Resume::New:
            removeFolder(m_workFolder, true);
            RemoteLog::Instance().sendLog(QStringLiteral("game.download.init"));
            break;
        case Resume::Closed: ToviInfoManager::Instance().removePatchInfo(gameCode); return;
        }
    }
    if (!m_engine) {
        failToStart();
        return;
    }
    ClientVexInfo record;
    std::memset(&record, 0, sizeof record);
    if (!fillInfo(record.info)) {
        qWarning().noquote() << "PatchThread::startDownload   a start-up text does not fit for game" << gameCode;
        failToStart();
        return;
    }
    {
        QMutexLocker locker(&m_lock);
        m_engineStarted = true;
        m_sinceReport.restart();
    }
    m_engine->setInfo(record.info);
    m_engine->setListener(this);
    m_engine->start();
}

namespace {

PatchThread::ResumeQuestion& resumeQuestion()
{
    static PatchThread::ResumeQuestion question;
    return question;
}

} // namespace

void PatchThread::setResumeQuestion(ResumeQuestion question)
{
    resumeQuestion() = std::move(question);
}

PatchThread::Resume PatchThread::askResume() const
{
    const ResumeQuestion& question = resumeQuestion();
    return question ? question() : Resume::Resume;
}

bool PatchThread::fillInfo(LibVex::VexInfo& info) const
{
    const ServiceEnvironment environment = serviceEnvironment();
    QMutexLocker locker(&m_lock);
    info.service_code = m_gameCode.toInt();
    return copyText(info.version, QString::number(m_installedVersion))
           && copyText(info.root_folder, QDir::toNativeSeparators(m_installFolder))
           && copyText(info.patch_api_url, environment.patchApiBaseUrl)
           && copyText(info.download_url, environment.downloadBaseUrl)
           && copyText(info.environment, getEnvironmentName());
}

void PatchThread::failToStart()
{
    {
        QMutexLocker locker(&m_lock);
        m_result = kStartFailure;
        m_errorRecorded = true;
    }
    signalEnd();
}

void PatchThread::setPause(bool pause)
{
    if (!m_engine)
        return;
    if (pause)
        m_engine->pause();
    else
        m_engine->resume();
}

void PatchThread::signalEnd()
{
    bool expected = false;
    if (m_endSignalled.compare_exchange_strong(expected, true))
        start(QThread::InheritPriority);
}

void PatchThread::OnState(LibVex::downloadState state)
{
    QString code;
    {
        QMutexLocker locker(&m_lock);
        code = m_gameCode;
    }
    emit signalEngineState(code, static_cast<int>(state));
    switch (static_cast<int>(state)) {
    case LibVex::liveMetaReceived: {
        if (!m_engine)
            return;
        const LibVex::lastVersionInfo last = m_engine->lastVersionInfo();
        QMutexLocker locker(&m_lock);
        if (m_endSignalled.load())
            return;
        if (!m_errorRecorded)
            m_result = last.version_no;
        m_executable = QString::fromLocal8Bit(last.execution, static_cast<int>(strnlen(last.execution, sizeof last.execution)));
        return;
    }
    case LibVex::exceptionStart: {
        QMutexLocker locker(&m_lock);
        m_exceptionStarted = true;
        return;
    }
    case LibVex::alreadyPatch: {
        {
            QMutexLocker locker(&m_lock);
            if (!m_endSignalled.load())
                m_result = kAlreadyCurrent;
        }
        signalEnd();
        return;
    }
    case 22: signalEnd(); return;
    case LibVex::ready: {
        // The run ended without completing (stopped, or failed after its error): never a success.
        QMutexLocker locker(&m_lock);
        if (!m_engineStarted || m_endSignalled.load())
            return;
        if (!m_errorRecorded)
            m_result = kStartFailure;
        locker.unlock();
        signalEnd();
        return;
    }
    default: return;
    }
}

void PatchThread::OnReceiveMetaData(bool, const char*, int) {}
void PatchThread::OnUnZipResult(bool, const char*, int, int64_t, int64_t) {}
void PatchThread::OnDiffDecodeResult(bool, const char*, int) {}

void PatchThread::OnDownloadState(int64_t jobSize, int64_t done, int64_t total)
{
    if (total == 0)
        return;
    QMutexLocker locker(&m_lock);
    if (m_jobSize == 0)
        m_jobSize = jobSize;
    if (m_reportCounter <= kReportCount && m_sinceReport.elapsed() < kReportIntervalMs) {
        ++m_reportCounter;
        return;
    }
    const int percentage = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
    m_reportCounter = 0;
    if (done > m_bytesDone) {
        m_sinceReport.restart();
        locker.unlock();
        emitProgress(percentage, done);
    }
}

void PatchThread::OnCompleteState(int64_t total, int64_t done)
{
    if (total == 0)
        return;
    const int percentage = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
    qDebug().noquote() << QString::number(percentage);
    emitProgress(percentage, done);
}

void PatchThread::emitProgress(int percentage, qint64 done)
{
    QString code;
    qint64 jobSize = 0;
    {
        QMutexLocker locker(&m_lock);
        if (done <= m_bytesDone)
            return;
        m_bytesDone = done;
        code = m_gameCode;
        jobSize = m_jobSize;
    }
    emit signalGUI(code, 1, percentage, done, jobSize);
}

void PatchThread::OnError(LibVex::errorCode code, const char*)
{
    const int value = static_cast<int>(code);
    bool endNow = false;
    {
        QMutexLocker locker(&m_lock);
        if (m_endSignalled.load())
            return;
        if (m_exceptionStarted || isListedError(value)) {
            m_result = value;
            m_errorRecorded = true;
        }
        // During the retry pass the run's own end (22, or 0 after 80000) ends the job, carrying
        // the code recorded here.
        endNow = !m_exceptionStarted && isListedError(value);
    }
    if (m_engine && (value == LibVex::ER_EXCEPTION_PROCESS || value == LibVex::ER_FINAL_CHECK)) {
        const QString text = errorListText(m_engine->errorList());
        RemoteLog::Instance().sendLog(QStringLiteral("tovi.exception"), QJsonObject{{"vex_log", text}});
    }
    if (endNow)
        signalEnd();
}

QString PatchThread::errorListText(const LibVex::errorListInfo& list)
{
    QString text = QStringLiteral("[CriException]");
    for (int i = 0; i < list.count && list.error_list; ++i) {
        const char* entry = list.error_list[i] ? list.error_list[i] : "";
        text += QStringLiteral("error[%1] : %2  @#@#").arg(i).arg(QString::fromLocal8Bit(entry));
    }
    return text;
}
