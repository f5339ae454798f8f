#include "clientfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using updatertest::ClientFolder;

namespace {

class Updater
{
public:
    explicit Updater(const ClientFolder& folder) : m_folder(folder) {}

    void start(const QString& installed)
    {
        const QString origin = m_folder.platform->httpsOrigin();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(quarn::test::binDir() + "/auvexcli",
                        {"--root", m_folder.root(), "--service", QString::number(ClientFolder::kService), "--api",
                         origin + "/apiv1", "--download", origin + "/game", "--installed", installed});
        m_process.waitForStarted();
    }
    // Waits until the engine has printed line (true) or the run ended.
    bool waitForLine(const QByteArray& line)
    {
        while (!m_output.contains(line + "\n")) {
            if (!m_process.waitForReadyRead(30000))
                return false;
            m_output += m_process.readAll();
        }
        return true;
    }
    int finish()
    {
        m_process.waitForFinished(120000);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    void kill()
    {
        m_process.kill(); // SIGKILL: no destructor, no handler, no flush
        m_process.waitForFinished(10000);
    }

private:
    const ClientFolder& m_folder;
    QProcess m_process;
    QByteArray m_output;
};

int runToEnd(const ClientFolder& folder, const QString& installed)
{
    Updater updater(folder);
    updater.start(installed);
    return updater.finish();
}

// The updater is killed at random moments of a run, half of them while the new files are
// being swapped in. Whatever it left, the next run (here one whose version request fails at
// once) finds the folder wholly old or wholly new, and a run after that completes it.
TEST(UpdaterKill, AKillAtAnyMomentLeavesTheFolderWhollyOldOrWhollyNew)
{
    ClientFolder folder;
    ASSERT_TRUE(folder.ready()) << folder.error().toStdString();
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(runToEnd(folder, "1"), 0);
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 50);
    ASSERT_TRUE(folder.holds(2));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int sawOld = 0;
    int sawNew = 0;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(folder.install(1));
        Updater updater(folder);
        updater.start("1");
        long waitedUs = 0;
        if (round % 2 == 0) {
            waitedUs = std::uniform_int_distribution<long>(0, runMs * 1000)(random);
        } else {
            // Right after the last file was staged the swap begins; it takes some milliseconds.
            ASSERT_TRUE(updater.waitForLine("state 11"));
            waitedUs = std::uniform_int_distribution<long>(0, 40000)(random);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(waitedUs));
        updater.kill();
        const bool journal = QFile::exists(folder.root() + "/__map/__swap.out");
        const int olds = folder.oldCopies().size();
        const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " after "
                                  + std::to_string(waitedUs) + " us, swap journal " + (journal ? "left" : "absent")
                                  + ", " + std::to_string(olds) + " files aside";

        folder.platform->fixtures().setState(
            "answers", QJsonObject{{"/apiv1/get_live_version",
                                    QJsonObject{{"json", QJsonObject{{"result", "503"}, {"message", "busy"}}}}}});
        EXPECT_EQ(runToEnd(folder, "1"), 1) << where;
        folder.platform->fixtures().setState("answers", QJsonObject());
        const bool old = folder.holds(1);
        const bool fresh = folder.holds(2);
        EXPECT_TRUE(old || fresh) << where;
        sawOld += old ? 1 : 0;
        sawNew += fresh ? 1 : 0;

        EXPECT_EQ(runToEnd(folder, fresh ? "2" : "1"), 0) << where;
        QString why;
        EXPECT_TRUE(folder.holds(2, &why)) << where << " " << why.toStdString();
    }
    RecordProperty("wholly_old", sawOld);
    RecordProperty("wholly_new", sawNew);
}

} // namespace
