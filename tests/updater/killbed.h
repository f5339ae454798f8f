#pragma once

#include "tempenv.h"

#include "testplatform/testplatform.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace updatertest {

// A client folder of a few hundred small files run by the real updater program:
//   1: "hvzu_auto" (the updater), "hvzu.rcc", the stand-in client "quarn" (a script that notes
//      each start beside the folder) and 200 data files;
//   2: a new updater program, a new client, 160 of the data files changed without changing
//      their sizes, and two new files, one of them the program "tools/helper".
// The platform publishes both (signed), version 2 is live, and this process's environment
// (inherited by the programs it starts) points the updater at it.
class KillBed
{
public:
    static constexpr int kService = 10008;

    KillBed();
    ~KillBed();

    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    QString folder() const { return env.programDir() + '/'; } // with a trailing "/"
    // Lays version out as the installed folder (nothing else stays) and records it.
    bool install(int version);
    // The folder holds exactly version's files, each with its content and mode, and nothing
    // else but the engine's log, its proof of the version and its work folder.
    bool holds(int version, QString* why = nullptr) const;
    // No file of version 1 is missing, and the updater and the client are there, runnable,
    // each wholly of one version.
    bool programsRunnable(QString* why = nullptr) const;
    int clientStarts() const;
    // Makes the latest-version request fail (true) or answer again (false).
    void refuseLatestVersion(bool refuse);

private:
    QString sourceFolder(int version) const;

    bool m_ready = false;
    QString m_error;
};

// One updater program started in the bed's folder, with its error output kept.
class UpdaterRun
{
public:
    // faultHold: LIBAUVEX_FAULT_HOLD for this run (empty: none).
    UpdaterRun(const KillBed& bed, const QString& faultHold = QString());
    ~UpdaterRun();
    // Waits until the error output holds text; false when the program ended or time ran out.
    bool waitForText(const QByteArray& text, int ms = 60000);
    // SIGKILL to every program running from the folder (this one and any it restarted).
    void killAll();
    // Waits until the client was started once more than before and no program of the folder
    // still runs: the run and any restart of the updater it made are over.
    bool waitForCompletion(int clientStartsBefore, int ms = 90000);
    QByteArray output() const { return m_output; }

private:
    const KillBed& m_bed;
    QProcess m_process;
    QByteArray m_output;
};

QList<qint64> processesFrom(const QString& folder);

} // namespace updatertest
