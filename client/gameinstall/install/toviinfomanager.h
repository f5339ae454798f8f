#pragma once

#include "client/core/csingleton.h"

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
    QString currentInstall() const { return m_currentInstall; }
    void setCurrentInstall(const QString& gameCode) { m_currentInstall = gameCode; }
    // Drops the job; its worker is stopped and released.
    void removePatchInfo(const QString& gameCode);
    // Clears the running marks of the game's record; the job stays.
    void cancelPatchInfo(const QString& gameCode);
    // Ends every job (the main window closing).
    void stopAllPatches();

signals:
    void signal_startPatch(QString gamecode);
    void signal_cancelPatch(bool downloadingFail);
    void signal_setTextPatch(QString gamecode, int state, int progress, qint64 downSize, qint64 maxSize);
    void signal_finishPatch(QString gamecode, int version, QString exename, QString exeargs);
    void signal_pausePatch(QString gamecode, bool isPause);

public slots:
    void setTextPatchSlot(QString gameCode, int state, int progress, qint64 downSize, qint64 maxSize);

private:
    friend class CSingleton<ToviInfoManager>;
    ToviInfoManager();

    void startPatch(const QPointer<PatchThread>& worker);
    void finishPatch(const QPointer<PatchThread>& worker);
    // Cuts the worker off from this manager and lets it go once its engine has stopped.
    void releaseWorker(PatchThread* worker);
    void clearRunning(const QString& gameCode);
    static void sendEvent(const char* firstInstall, const char* update, int version, const QString& gameCode);

    QMap<QString, PatchInfo> m_jobs;
    QString m_currentInstall;
};
