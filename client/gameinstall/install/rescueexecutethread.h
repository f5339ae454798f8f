#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

// Runs the repair tool "tirn7_rescue_tirn.exe" of the tool folder with its argument list
// (never through a shell) and waits for it, at most the given time; a tool that hangs is
// stopped. The outcome comes back as toolEnded.
class RescueExecuteThread : public QThread
{
    Q_OBJECT

public:
    // toolFolder ends with its "/"; empty is the program folder.
    RescueExecuteThread(const QString& toolFolder, const QStringList& arguments, int timeoutMs);

    static QString toolPath(const QString& toolFolder);

signals:
    // started is false when the tool could not be started; ok is true when it ran to a normal end.
    void toolEnded(bool started, bool ok, QString reason);

protected:
    void run() override;

private:
    const QString m_toolFolder;
    const QStringList m_arguments;
    const int m_timeoutMs;
};
