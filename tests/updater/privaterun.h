#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace updatertest {

// Starts a program of a client folder the way a second updater met the first one's swap:
// through a descriptor of its file, after a newer file of the same name was renamed over it
// (the kernel then names the running program "<folder>/<name> (deleted)"). It runs in a
// private mount namespace: a fresh tmpfs over /tmp into which only the test's own folder is
// carried, "/" read-only, and with hideProc an empty /proc, so the kernel names no folder at
// all. A program that took another folder for its own can then neither reach the machine's
// /tmp nor write into "/", and the test stops it the moment it holds a descriptor outside its
// folder (watch).
class PrivateRun
{
public:
    struct Options
    {
        QString program;       // file name in the folder; "<program>.new" must lie beside it
        QStringList arguments;
        QString currentFolder; // where it is started
        bool hideProc = false;
    };

    // testRoot: the test's own folder, which holds folder (with a trailing "/").
    PrivateRun(const QString& testRoot, const QString& folder, const Options& options);
    ~PrivateRun();

    // False when no private mount namespace can be had here (the test skips then).
    bool started() const { return m_started; }
    QString why() const { return m_why; }

    // Looks at every descriptor of the program and of each program of the folder it starts
    // until done() holds, it ended, or ms passed. At the first descriptor outside the folder
    // (and outside the test's files and the system's) all of them are killed at once; that
    // descriptor is returned. Empty when there was none.
    QString watch(const std::function<bool()>& done, int ms);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    int exitCode() const { return m_process.exitCode(); }
    QByteArray output();
    // The namespace's /tmp (a stand-in for the machine's) still holds its marker unchanged.
    bool privateTmpUntouched() const;
    void stopAll();

private:
    QList<qint64> watched() const;
    QString outsideDescriptor(qint64 pid) const;

    QString m_root;
    QString m_folder;
    QProcess m_process;
    QByteArray m_output;
    qint64 m_sentinel = 0;
    bool m_started = false;
    QString m_why;
};

} // namespace updatertest
