#pragma once

#include "vex/libvexfacade.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

// Drives one run of the updater engine over the client folder and condenses its end into one
// result. The engine calls the handler on its dispatcher thread; the end of the run reaches
// the GUI thread as started() and finished() of this thread, whose body only reports 100 %.
class PatchThread : public QThread, public LibVex::LibVexCallBackHandler
{
    Q_OBJECT

public:
    // Results besides a version number (plus kSelfUpdateOffset when the run replaced the
    // updater program itself).
    static constexpr int kSelfUpdateOffset = 151515;
    static constexpr int kAlreadyCurrent = -1001;
    static constexpr int kNetworkFailure = -44;
    static constexpr int kUpdateFailure = -20002;
    // The run ended without a terminal state of success and without an error of the list.
    static constexpr int kUnlistedFailure = -20003;
    // Update failures by cause: a publication whose signature or version was refused, no
    // room on the disk, and another updater already at work on the folder.
    static constexpr int kPublicationRefused = -20004;
    static constexpr int kDiskFull = -20005;
    static constexpr int kAnotherRun = -20006;

    struct Endpoints
    {
        QString patchApiBase;
        QString downloadBase;
    };

    explicit PatchThread(Endpoints endpoints);
    ~PatchThread() override;

    // Fills the engine's start-up record for the folder ("/"-separated, with a trailing "/")
    // and starts the engine. False, with the run ended as kUnlistedFailure, when a value does
    // not fit its field.
    bool startPatch(const QString& programFolder, const QString& serviceNumber, int installedVersion);
    int result() const { return m_result.load(); }

    void OnState(LibVex::downloadState state) override;
    void OnReceiveMetaData(bool ok, const char* address, int fileCount) override;
    void OnDownloadState(int64_t jobSize, int64_t done, int64_t total) override;
    void OnCompleteState(int64_t total, int64_t done) override;
    void OnUnZipResult(bool ok, const char* folder, int code, int64_t originalSize, int64_t packedSize) override;
    void OnDiffDecodeResult(bool ok, const char* folder, int code) override;
    void OnError(LibVex::errorCode code, const char* text) override;
    // The result an engine error ends the run with; 0 when the error does not end it.
    static int resultForError(int code, const char* text);

    // The percentage of done in total, truncated; -1 when there is no total.
    static int percentOf(int64_t total, int64_t done);

signals:
    void signalGUI(int progress);

protected:
    void run() override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Stores the result and reports the end once; later ends of the same run change nothing.
    void endRun(int result);
    void reportProgress(int percent);
    int completedVersion();
    bool selfProgramReplaced() const;

    Endpoints m_endpoints;
    std::unique_ptr<LibVex::LibVexFacade> m_facade;
    std::atomic<int> m_result{kUnlistedFailure};
    std::atomic<bool> m_ended{false};
    std::atomic<int> m_progress{-1};
    std::atomic<bool> m_running{false}; // started and its last state not yet posted
    std::atomic<bool> m_closing{false};
    int m_installedVersion = 0;
    QString m_selfProgram;
    quint64 m_selfIdentity = 0;
};
