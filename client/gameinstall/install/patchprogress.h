#pragma once

#include <QString>
#include <QtGlobal>

// What a member sees of one install or update job: the stage, the percentage, bytes done of
// the total, the speed and the time left, and whether it is paused. Fed by the job's progress
// reports with the time of each report, so the speed is a moving average over real reports
// and not a guess. Plain value, GUI thread or not.
class PatchProgress
{
public:
    enum class Stage { Preparing, Downloading, Decompressing, Checking, Finished, Cancelled };

    // The stage an engine state moves the job to; other states keep the current stage.
    static Stage stageForEngineState(int engineState, Stage current);

    void setStage(Stage stage) { m_stage = stage; }
    void setPaused(bool paused);
    // One progress report at msecs on a steady clock.
    void report(int percentage, qint64 done, qint64 total, qint64 msecs);

    Stage stage() const { return m_stage; }
    bool isPaused() const { return m_paused; }
    int percentage() const { return m_percentage; }
    qint64 bytesDone() const { return m_done; }
    qint64 bytesTotal() const { return m_total; }
    // Bytes per second; 0 until two reports have come.
    double bytesPerSecond() const { return m_speed; }
    // Seconds until the end at the current speed; -1 when not known.
    qint64 secondsLeft() const;

    // One line for the page and the wizard.
    QString text() const;
    // The stage and percentage only, for a card.
    QString shortText() const;
    // "Downloading", "Checking files", ...
    static QString stageText(Stage stage);
    static QString sizeText(qint64 bytes);
    static QString durationText(qint64 seconds);

private:
    Stage m_stage = Stage::Preparing;
    bool m_paused = false;
    int m_percentage = 0;
    qint64 m_done = 0;
    qint64 m_total = 0;
    double m_speed = 0;
    qint64 m_lastMsecs = -1;
    qint64 m_lastDone = 0;
};
