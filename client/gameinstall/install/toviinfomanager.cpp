#include "toviinfomanager.h"

#include "client/gameinstall/session/sessioncontext.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "patchthread.h"

#include "client/records/gamedata.h"
#include "client/webapi/remotelog.h"
#include "platform/localcontrol/heartbeatserver.h"

#include <QJsonObject>

ToviInfoManager::ToviInfoManager()
{
    m_clock.start();
}

ToviInfoManager::~ToviInfoManager()
{
    for (const PatchInfo& job : qAsConst(m_jobs)) {
        if (job.worker)
            disconnect(job.worker, nullptr, this, nullptr);
    }
}

void ToviInfoManager::setGameNumber(const QString& gameCode)
{
    // Owned by the manager too: a job still held, or released but not yet deleted, when the
    // program ends goes down with it, its engine stopped, instead of being lost.
    auto* worker = new PatchThread(this);
    m_jobs.insert(gameCode, PatchInfo{worker, gameCode});
    const QPointer<PatchThread> guarded(worker);
    connect(worker, &QThread::finished, this, [this, guarded] { finishPatch(guarded); }, Qt::QueuedConnection);
    connect(worker, &QThread::started, this, [this, guarded] { startPatch(guarded); }, Qt::QueuedConnection);
    connect(worker, &PatchThread::signalGUI, this, &ToviInfoManager::setTextPatchSlot, Qt::QueuedConnection);
    connect(worker, &PatchThread::signalEngineState, this, &ToviInfoManager::engineStateSlot, Qt::QueuedConnection);
    m_progress.insert(gameCode, PatchProgress());
    emit signal_progressChanged(gameCode);
}

void ToviInfoManager::requestPatch(const QString& gameCode, int installedVersion, const QString& exeArgs)
{
    const auto job = m_jobs.constFind(gameCode);
    if (job == m_jobs.constEnd() || !job->worker)
        return;
    PatchThread* worker = job->worker;
    if (HvType_Game::GameData* game = GameRecordSource::find(gameCode)) {
        HvType_Game::GameInstallInfo& state = game->installInfo();
        state.patching = true;
        state.updating = state.installed && state.state == 1;
        emit game->signalInstallInfoChanged(gameCode);
    }
    m_currentInstall = gameCode;
    worker->startDownload(gameCode, installedVersion, exeArgs);
    sendEvent("game.download.start", "game.update.start", installedVersion, gameCode);
}

void ToviInfoManager::pausePatch(bool isPause)
{
    const auto job = m_jobs.constFind(m_currentInstall);
    if (m_currentInstall.isEmpty() || job == m_jobs.constEnd() || !job->worker)
        return;
    job->worker->setPause(isPause);
    int version = 0;
    if (HvType_Game::GameData* game = GameRecordSource::find(m_currentInstall)) {
        HvType_Game::GameInstallInfo& state = game->installInfo();
        state.installed = false;
        if (isPause) {
            state.paused = true;
        } else {
            state.patching = true;
            state.paused = false;
        }
        version = state.version.toInt();
        emit game->signalInstallInfoChanged(m_currentInstall);
    }
    const QString gameCode = m_currentInstall;
    m_progress[gameCode].setPaused(isPause);
    emit signal_progressChanged(gameCode);
    emit signal_pausePatch(gameCode, isPause);
    if (isPause)
        sendEvent("game.download.pause", "game.update.pause", version, gameCode);
    else
        sendEvent("game.download.resume", "game.update.resume", version, gameCode);
}

bool ToviInfoManager::hasPatch(const QString& gameCode) const { return m_jobs.contains(gameCode); }

void ToviInfoManager::removePatchInfo(const QString& gameCode)
{
    const auto job = m_jobs.find(gameCode);
    if (job != m_jobs.end()) {
        PatchThread* worker = job->worker;
        m_jobs.erase(job);
        releaseWorker(worker);
    }
    if (gameCode == m_currentInstall)
        m_currentInstall.clear();
    clearRunning(gameCode);
    emit signal_cancelPatch(true);
}

void ToviInfoManager::cancelPatchInfo(const QString& gameCode)
{
    clearRunning(gameCode);
    emit signal_cancelPatch(false);
}

void ToviInfoManager::stopAllPatches()
{
    if (HeartbeatServer* heartbeat = SessionContext::heartbeatServer())
        heartbeat->disconnectAllClient();
    const QMap<QString, PatchInfo> jobs = m_jobs;
    m_jobs.clear();
    m_currentInstall.clear();
    for (const PatchInfo& job : jobs) {
        if (!job.worker)
            continue;
        clearRunning(job.gameCode);
        disconnect(job.worker, nullptr, this, nullptr);
        delete job.worker; // stops the engine and waits for its threads
    }
}

void ToviInfoManager::cancelInstall(const QString& gameCode)
{
    if (!m_jobs.contains(gameCode))
        return;
    setStage(gameCode, PatchProgress::Stage::Cancelled);
    removePatchInfo(gameCode);
}

void ToviInfoManager::clearProgress(const QString& gameCode)
{
    if (m_progress.remove(gameCode) > 0)
        emit signal_progressChanged(gameCode);
}

void ToviInfoManager::setStage(const QString& gameCode, PatchProgress::Stage stage)
{
    m_progress[gameCode].setStage(stage);
    emit signal_progressChanged(gameCode);
}

void ToviInfoManager::engineStateSlot(QString gameCode, int state)
{
    if (!m_jobs.contains(gameCode))
        return;
    const PatchProgress::Stage now = m_progress.value(gameCode).stage();
    const PatchProgress::Stage next = PatchProgress::stageForEngineState(state, now);
    if (next != now)
        setStage(gameCode, next);
}

void ToviInfoManager::setTextPatchSlot(QString gameCode, int state, int progress, qint64 downSize, qint64 maxSize)
{
    if (m_jobs.contains(gameCode)) {
        m_progress[gameCode].report(progress, downSize, maxSize, m_clock.elapsed());
        emit signal_progressChanged(gameCode);
    }
    emit signal_setTextPatch(gameCode, state, progress, downSize, maxSize);
}

void ToviInfoManager::startPatch(const QPointer<PatchThread>& worker)
{
    if (worker)
        emit signal_startPatch(worker->gameCode());
}

void ToviInfoManager::finishPatch(const QPointer<PatchThread>& worker)
{
    if (!worker)
        return;
    const QString gameCode = worker->gameCode();
    const int result = worker->result();
    const QString executable = worker->executable();
    const QString exeArgs = worker->exeArgs();

    const auto job = m_jobs.find(gameCode);
    if (job != m_jobs.end() && job->worker == worker) {
        m_jobs.erase(job);
        releaseWorker(worker);
    }
    m_currentInstall.clear();
    for (const PatchInfo& other : qAsConst(m_jobs)) {
        if (other.worker)
            other.worker->setPause(true);
    }
    clearRunning(gameCode);
    setStage(gameCode, PatchProgress::Stage::Finished);
    emit signal_finishPatch(gameCode, result, executable, exeArgs);
}

void ToviInfoManager::releaseWorker(PatchThread* worker)
{
    if (!worker)
        return;
    disconnect(worker, nullptr, this, nullptr);
    worker->deleteLater();
}

void ToviInfoManager::clearRunning(const QString& gameCode)
{
    HvType_Game::GameData* game = GameRecordSource::find(gameCode);
    if (!game)
        return;
    game->installInfo().patching = false;
    game->installInfo().updating = false;
    emit game->signalInstallInfoChanged(gameCode);
}

void ToviInfoManager::sendEvent(const char* firstInstall, const char* update, int version, const QString& gameCode)
{
    RemoteLog::Instance().sendLog(QLatin1String(version == 0 ? firstInstall : update),
                                  QJsonObject{{"game_code", gameCode}});
}
