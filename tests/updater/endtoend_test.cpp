#include "killbed.h"
#include "updaterbed.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using updatertest::processesFrom;
using updatertest::UpdaterBed;
using updatertest::waitUntil;

namespace {

// The arguments of each client run, as its text log lists them (time stamps left out).
QList<QByteArrayList> argumentBlocks(const QByteArray& log)
{
    QList<QByteArrayList> blocks;
    bool inside = false;
    for (const QByteArray& line : log.split('\n')) {
        if (line.contains("Main arguments start.")) {
            blocks.append(QByteArrayList());
            inside = true;
        } else if (line.contains("Main arguments end.")) {
            inside = false;
        } else if (inside && line.contains("   arg[")) {
            blocks.last().append(line.mid(line.indexOf("   arg[")));
        }
    }
    return blocks;
}

QByteArray programBytes(const QString& path)
{
    return updatertest::contentOf(path);
}

// The client and updater programs, copied into the client folder of a bed whose version 3
// brings a new updater program (the same program, as the platform publishes it).
class EndToEnd : public ::testing::Test
{
protected:
    EndToEnd()
        : bed({}, {{"hvzu_auto", programBytes(quarn::test::binDir() + "/hvzu_auto")}})
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
        for (const char* file : {"quarn", "hvzu_auto", "hvzu.rcc"}) {
            const QString target = bed.folder() + file;
            ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/" + file, target)) << file;
            QFile::setPermissions(target, QFile::permissions(quarn::test::binDir() + "/" + file));
        }
        bed.env.setEnv("HOME", bed.env.root().toLocal8Bit());
        bed.env.setEnv("XDG_DATA_HOME", (bed.env.root() + "/data").toLocal8Bit());
        // The network-location question is asked until answered; this client has answered it.
        bed.setRegistryValue("ConnTypeSel", "20240101000000");
        bed.setRegistryValue("main_version", "1");
    }

    void TearDown() override
    {
        for (const qint64 pid : processesFrom(bed.folder()))
            ::kill(pid_t(pid), SIGKILL);
        waitUntil([&] { return processesFrom(bed.folder()).isEmpty(); }, 10000);
    }

    QByteArray textLog() const { return updatertest::contentOf(bed.folder() + "quarn_log.txt"); }

    UpdaterBed bed;
};

} // namespace

TEST_F(EndToEnd, TheClientHandsOverTheUpdaterUpdatesRestartsItselfAndStartsTheClientAgain)
{
    bed.setLive(3);
    QProcess client;
    client.start(bed.folder() + "quarn", {"-forcelog", "hvzu://run/7", "-msg", "off"});
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitCode(), 1722 & 0xff) << "the client sees the newer version and hands over";

    EXPECT_TRUE(waitUntil([&] { return argumentBlocks(textLog()).size() >= 2; }, 120000))
        << "the client runs again\n"
        << textLog().toStdString();
    const QList<QByteArrayList> blocks = argumentBlocks(textLog());
    ASSERT_GE(blocks.size(), 2);
    EXPECT_EQ(blocks.at(0).size(), 5);
    EXPECT_EQ(blocks.at(1), blocks.at(0)) << "with the arguments of the first run";
    EXPECT_EQ(bed.registryValue("main_version"), "3");
    QString why;
    EXPECT_TRUE(bed.holds(3, &why)) << why.toStdString();
    // The updater replaced itself, ran again as the new program and removed the old copy.
    EXPECT_FALSE(QFile::exists(bed.folder() + "hvzu_auto_old"));
    EXPECT_FALSE(QFileInfo::exists(bed.folder() + "__map"));
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const qint64 pid : processesFrom(bed.folder())) {
                if (!QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith("/quarn"))
                    return false;
            }
            return true;
        },
        20000))
        << "no updater stays behind";
}

TEST_F(EndToEnd, AnOfflineClientAndTheUpdaterDoNotStartEachOtherAgain)
{
    bed.platform->stop();
    QProcess client;
    const QString errors = bed.env.root() + "/errors.txt";
    // The updater inherits the client's error output.
    client.setStandardErrorFile(errors);
    client.start(bed.folder() + "quarn", {"-forcelog", "-msg", "off"});
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitCode(), 1722 & 0xff) << "without an answer the client still asks for the update";

    EXPECT_TRUE(waitUntil([&] { return updatertest::contentOf(errors).contains("the update failed (-44)"); }, 60000))
        << updatertest::contentOf(errors).toStdString();
    QTest::qWait(1500);
    EXPECT_EQ(argumentBlocks(textLog()).size(), 1) << "the updater shows the failure and starts no client";
    EXPECT_EQ(processesFrom(bed.folder()).size(), 1) << "the updater waits for the member with its message";
    EXPECT_EQ(bed.registryValue("main_version"), "1");
    EXPECT_TRUE(bed.holds(1));
}
