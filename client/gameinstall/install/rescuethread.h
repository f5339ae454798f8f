#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

class RescueExecuteThread;

// Has the repair tool build a repair map of copied game files and waits, polling every 500 ms
// on the GUI thread, for the tool's completion file to say "complete". Then the thread runs
// once to delete that file, and its finished() tells the wizard to go on. A tool that cannot
// be started, stops without completing or outlives its time-out ends the wait with
// rescueFailed instead, so the wizard never waits for ever.
class RescueThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 500;
    static constexpr int kDefaultToolTimeoutMs = 30 * 60 * 1000;
    // The text that stands for a blank inside the two folder arguments.
    static const QString kSpaceSubstitute;

    // The repair tool is the one of toolFolder (with its trailing "/"; empty is the program folder).
    explicit RescueThread(const QString& toolFolder = QString());
    ~RescueThread() override;

    void setToolTimeout(int ms) { m_toolTimeoutMs = ms; }

    // installFolder ends with a separator, as the registry's GamePath followed by "\".
    void makeRescueMap(const QString& sourceFolder, const QString& installFolder, const QString& gameCode);

    QStringList arguments() const { return m_arguments; }
    QString resultPath() const { return m_resultPath; }

    static QStringList rescueArguments(const QString& sourceFolder, const QString& installFolder,
                                       const QString& gameCode);
    // Whether the completion file's text says the map is done.
    static bool isComplete(const QByteArray& content);

signals:
    void rescueFailed(QString reason);

protected:
    void run() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void onToolEnded(bool started, bool ok, const QString& reason);
    void fail(const QString& reason);

    const QString m_toolFolder;
    QStringList m_arguments;
    QString m_resultPath;
    int m_pollTimer = 0;
    int m_toolTimeoutMs = kDefaultToolTimeoutMs;
    bool m_toolEnded = false;
    QPointer<RescueExecuteThread> m_execute;
};
