#pragma once

#include "client/gameinstall/engine/downloadengine.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QThread>

#include <functional>

#include <atomic>
#include <memory>

// One game's install or update through the download engine, whose module is loaded with the
// first job (without it, every job fails to start). The engine reports on its dispatcher
// thread; progress goes out from there as signalGUI (queued to the GUI thread by the job
// manager's connections). The thread itself only carries the end of the job: it is started
// exactly once when the job ends, and its started() and finished() reach the manager on the
// GUI thread.
class PatchThread : public QThread, public DownloadEngineListener
{
    Q_OBJECT

public:
    // Results that are no version number: the game was current, or the job could not run.
    static constexpr int kAlreadyCurrent = -1001;
    static constexpr int kStartFailure = -1;
    // Progress is passed on after this many dropped reports, or once this much time has passed.
    static constexpr int kReportCount = 1000;
    static constexpr int kReportIntervalMs = 250;

    explicit PatchThread(QObject* parent = nullptr);
    // Stops the engine and waits for all its threads first, so no callback runs into a worker
    // that is being destroyed.
    ~PatchThread() override;

    // Reads the game's install folder, asks whether an interrupted install is to be resumed,
    // and starts the engine. A job that cannot run (no install folder, no game record, a text
    // that does not fit the engine's record) ends at once with kStartFailure.
    void startDownload(const QString& gameCode, int installedVersion, const QString& exeArgs);
    void setPause(bool pause);

    // Read by the manager once the end has been signalled.
    QString gameCode() const;
    int result() const;
    QString executable() const;
    QString exeArgs() const;
    bool endSignalled() const { return m_endSignalled.load(); }

    void OnState(LibVex::downloadState state) override;
    void OnReceiveMetaData(bool ok, const char* address, int fileCount) override;
    void OnDownloadState(int64_t jobSize, int64_t done, int64_t total) override;
    void OnCompleteState(int64_t total, int64_t done) override;
    void OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize, int64_t packedSize) override;
    void OnDiffDecodeResult(bool ok, const char* folder, int code) override;
    void OnError(LibVex::errorCode code, const char* text) override;

    // The usage-log text of the engine's collected errors.
    static QString errorListText(const LibVex::errorListInfo& list);

    // How the member answers when an earlier install left its work folder behind.
    enum class Resume { Resume, New, Closed };
    using ResumeQuestion = std::function<Resume()>;
    // The client's start-up installs the question box; without one the job resumes.
    static void setResumeQuestion(ResumeQuestion question);

signals:
    void signalGUI(QString gameCode, int state, int progress, qint64 downSize, qint64 maxSize);
    // Every state the engine posts, for the stage the member sees.
    void signalEngineState(QString gameCode, int state);

protected:
    void run() override;

private:
    Resume askResume() const;
    bool fillInfo(LibVex::VexInfo& info) const;
    void failToStart();
    // Starts the carrier thread the first time only; every later call does nothing.
    void signalEnd();
    void emitProgress(int percentage, qint64 done);

    std::unique_ptr<DownloadEngine> m_engine; // null when the engine could not be loaded
    mutable QMutex m_lock; // guards every field below that the engine's thread writes
    qint64 m_bytesDone = 0;
    qint64 m_jobSize = 0;
    int m_result = kStartFailure;
    bool m_errorRecorded = false;
    int m_installedVersion = 0;
    QString m_installFolder;
    QString m_executable;
    QString m_gameCode;
    QString m_exeArgs;
    QString m_workFolder;
    bool m_exceptionStarted = false;
    int m_reportCounter = 0;
    QElapsedTimer m_sinceReport;
    bool m_engineStarted = false;
    std::atomic<bool> m_endSignalled{false};
};
