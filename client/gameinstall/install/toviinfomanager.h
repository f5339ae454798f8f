#pragma once

#include "client/core/csingleton.h"
#include "patchprogress.h"

#include <QElapsedTimer>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class PatchThread;

namespace HvType_Game {
class GameData;
}

// One job of the patch job manager: the worker of one game.
struct PatchInfo
{
    PatchThread* worker = nullptr;
    QString gameCode;
};

// The client's single owner of install and update jobs, one per game code. Only the current
// install is meant to run; the others stay paused. Re-emits the workers' progress and end per
// game for the game pages, the side tree and the main window. GUI thread only.
class ToviInfoManager : public QObject, public CSingleton<ToviInfoManager>
{
    Q_OBJECT

public:
    ~ToviInfoManager() override;

    // Makes the job and its worker; callers make sure hasPatch is false first.
    void setGameNumber(const QString& gameCode);
    // Starts the job; installedVersion is 0 for a first install.
    void requestPatch(const QString& gameCode, int installedVersion, const QString& exeArgs);
    // Pauses or resumes the current install; does nothing without one.
    void pausePatch(bool isPause);
    bool hasPatch(const QString& gameCode) const;
    // The worker of the game's job; null without one.
    PatchThread* worker(const QString& gameCode) const { return m_jobs.value(gameCode).worker; }
    QString currentInstall() const { return m_currentInstall; }
    void setCurrentInstall(const QString& gameCode) { m_currentInstall = gameCode; }
    // Drops the job; its worker is stopped and released.
    void removePatchInfo(const QString& gameCode);
    // Clears the running marks of the game's record; the job stays.
    void cancelPatchInfo(const QString& gameCode);
    // Ends every job (the main window closing).
    void stopAllPatches();
    // The member stops the game's job: the worker is stopped and released, what the engine
    // has written stays in the install folder so that the next install resumes it.
    void cancelInstall(const QString& gameCode);

    // What the member sees of the game's job; a default (Preparing, 0%) when none ran.
    PatchProgress progress(const QString& gameCode) const { return m_progress.value(gameCode); }
    bool hasProgress(const QString& gameCode) const { return m_progress.contains(gameCode); }
    // Forgets the progress of a game whose job ended and was seen.
    void clearProgress(const QString& gameCode);

signals:
    void signal_startPatch(QString gamecode);
    void signal_cancelPatch(bool downloadingFail);
    void signal_setTextPatch(QString gamecode, int state, int progress, qint64 downSize, qint64 maxSize);
    void signal_finishPatch(QString gamecode, int version, QString exename, QString exeargs);
    void signal_pausePatch(QString gamecode, bool isPause);
    // The game's progress() changed.
    void signal_progressChanged(QString gamecode);

public slots:
    void setTextPatchSlot(QString gameCode, int state, int progress, qint64 downSize, qint64 maxSize);
    void engineStateSlot(QString gameCode, int state);

private:
    friend class CSingleton<ToviInfoManager>;
    ToviInfoManager();

    void startPatch(const QPointer<PatchThread>& worker);
    void finishPatch(const QPointer<PatchThread>& worker);
    // Cuts the worker off from this manager and lets it go once its engine has stopped.
    void releaseWorker(PatchThread* worker);
    void clearRunning(const QString& gameCode);
    static void sendEvent(const char* firstInstall, const char* update, int version, const QString& gameCode);

    void setStage(const QString& gameCode, PatchProgress::Stage stage);

    QMap<QString, PatchInfo> m_jobs;
    QMap<QString, PatchProgress> m_progress;
    QElapsedTimer m_clock;
    QString m_currentInstall;
};
