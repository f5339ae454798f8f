#include "patchprogress.h"

#include <QCoreApplication>

namespace {

// Weight of the newest report in the speed: smooth enough not to jump with each file.
constexpr double kSpeedWeight = 0.3;

QString tr(const char* text)
{
    return QCoreApplication::translate("PatchProgress", text);
}

} // namespace

PatchProgress::Stage PatchProgress::stageForEngineState(int engineState, Stage current)
{
    switch (engineState) {
    case 14: case 16: case 17:
        return Stage::Downloading;
    case 15: case 11:
        return Stage::Decompressing;
    case 19: case 20:
        return Stage::Checking;
    case 21: case 22:
        return Stage::Finished;
    default:
        return current;
    }
}

void PatchProgress::setPaused(bool paused)
{
    m_paused = paused;
    // The pause is no time of transfer: the speed starts afresh on resume.
    m_lastMsecs = -1;
}

void PatchProgress::report(int percentage, qint64 done, qint64 total, qint64 msecs)
{
    m_percentage = qBound(0, percentage, 100);
    if (total > 0)
        m_total = total;
    if (m_stage == Stage::Preparing)
        m_stage = Stage::Downloading;
    if (m_lastMsecs >= 0 && msecs > m_lastMsecs && done >= m_lastDone) {
        const double now = static_cast<double>(done - m_lastDone) * 1000.0 / static_cast<double>(msecs - m_lastMsecs);
        m_speed = m_speed <= 0 ? now : (1.0 - kSpeedWeight) * m_speed + kSpeedWeight * now;
    }
    m_lastMsecs = msecs;
    m_lastDone = done;
    m_done = done;
}

qint64 PatchProgress::secondsLeft() const
{
    if (m_speed <= 0 || m_total <= 0 || m_done > m_total)
        return -1;
    return static_cast<qint64>(static_cast<double>(m_total - m_done) / m_speed + 0.5);
}

QString PatchProgress::stageText(Stage stage)
{
    switch (stage) {
    case Stage::Preparing: return tr("Preparing");
    case Stage::Downloading: return tr("Downloading");
    case Stage::Decompressing: return tr("Decompressing");
    case Stage::Checking: return tr("Checking files");
    case Stage::Finished: return tr("Finished");
    case Stage::Cancelled: return tr("Cancelled");
    }
    return QString();
}

QString PatchProgress::sizeText(qint64 bytes)
{
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    if (mb >= 1024.0)
        return tr("%1 GB").arg(mb / 1024.0, 0, 'f', 2);
    return tr("%1 MB").arg(mb, 0, 'f', 1);
}

QString PatchProgress::durationText(qint64 seconds)
{
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    if (seconds < 3600)
        return tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return tr("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

QString PatchProgress::shortText() const
{
    if (m_stage == Stage::Finished || m_stage == Stage::Cancelled || (m_stage == Stage::Preparing && m_total <= 0))
        return m_paused ? tr("Paused") : stageText(m_stage);
    return QStringLiteral("%1 %2%").arg(m_paused ? tr("Paused") : stageText(m_stage)).arg(m_percentage);
}

QString PatchProgress::text() const
{
    if (m_stage == Stage::Finished || m_stage == Stage::Cancelled)
        return stageText(m_stage);
    if (m_stage == Stage::Preparing && m_total <= 0)
        return m_paused ? tr("Paused") : stageText(m_stage);
    QString line = QStringLiteral("%1 %2%").arg(m_paused ? tr("Paused") : stageText(m_stage)).arg(m_percentage);
    if (m_total > 0)
        line += QStringLiteral("  ·  ") + tr("%1 of %2").arg(sizeText(m_done), sizeText(m_total));
    if (!m_paused && m_speed > 0) {
        line += QStringLiteral("  ·  ") + tr("%1/s").arg(sizeText(static_cast<qint64>(m_speed)));
        const qint64 left = secondsLeft();
        if (left >= 0)
            line += QStringLiteral("  ·  ") + tr("%1 left").arg(durationText(left));
    }
    return line;
}
