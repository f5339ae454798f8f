#include "updaterbed.h"

#include "updater/autoupdatedialog.h"
#include "updater/hvzu_auto.h"
#include "updater/qzupopupbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using updatertest::UpdaterBed;
using updatertest::waitUntil;

namespace {

// Stands in for the client program: each start records its arguments, one per line, in a
// file of its own beside the folder.
const QByteArray kClientScript = "#!/bin/sh\n"
                                 "runs=\"$(dirname \"$0\")/../client-runs\"\n"
                                 "mkdir -p \"$runs\"\n"
                                 "printf '%s\\n' \"$PWD\" \"$@\" > \"$runs/$$.tmp\" && mv \"$runs/$$.tmp\" \"$runs/$$\"\n";

// Answers every message box the updater shows with its first button, and keeps what it said.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QZupopupBox*>(widget);
                if (!box || !box->isVisible() || box->buttons().isEmpty())
                    continue;
                shown << box->titleLabel()->text() + " / " + box->messageLabel()->text();
                box->buttons().first()->click();
            }
        });
        m_timer.start(50);
    }

    QStringList shown;

private:
    QTimer m_timer;
};

struct Outcome
{
    std::optional<int> endCode;
    QStringList boxes;
    QList<QStringList> clientRuns;
    int lastProgress = -1;
};

// A client folder with a stand-in client, and one run of the updater's window over it.
class WindowBed : public UpdaterBed
{
public:
    explicit WindowBed(const testplatform::GameVersionFixture::Files& selfFiles = {})
        : UpdaterBed({}, selfFiles)
    {
        const QString client = folder() + "quarn";
        QFile script(client);
        if (script.open(QIODevice::WriteOnly))
            script.write(kClientScript);
        script.close();
        QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The updater works only in a folder that holds it; this run's is the test program.
        QFile updater(folder() + "hvzu_auto");
        if (!updater.exists() && updater.open(QIODevice::WriteOnly))
            updater.write("#!/bin/sh\n# the updater of version 1\n");
    }

    hvzu_auto::Settings settings(const QStringList& arguments = {}) const
    {
        hvzu_auto::Settings s;
        s.programFolder = folder();
        s.clientArguments = arguments;
        s.endpoints = {platform->httpsOrigin() + "/apiv1", platform->httpsOrigin() + "/game"};
        // The test's own loops keep turning; the code is read from the window.
        s.endLoop = [](int) {};
        return s;
    }

    QList<QStringList> clientRuns() const
    {
        QList<QStringList> runs;
        const QDir runFolder(env.root() + "/client-runs");
        for (const QString& name : runFolder.entryList(QDir::Files)) {
            if (name.endsWith(".tmp"))
                continue;
            QString text = QString::fromLocal8Bit(updatertest::contentOf(runFolder.filePath(name)));
            text.chop(1);
            runs << text.split('\n');
        }
        return runs;
    }

    Outcome run(hvzu_auto::Settings s, int clientStarts)
    {
        QDir(env.root() + "/client-runs").removeRecursively();
        BoxAnswerer answerer;
        Outcome outcome;
        {
            hvzu_auto window(std::move(s));
            QPointer<AutoUpdateDialog> dialog = window.dialog();
            EXPECT_TRUE(dialog && dialog->isVisible()) << "the progress dialog shows while the update runs";
            if (dialog) {
                QObject::connect(dialog->progressBar(), &QProgressBar::valueChanged,
                                 [&outcome](int value) { outcome.lastProgress = value; });
            }
            EXPECT_TRUE(waitUntil([&] { return window.endCode().has_value(); })) << "the run ends";
            outcome.endCode = window.endCode();
            EXPECT_TRUE(dialog.isNull()) << "the progress dialog goes at the end";
        }
        waitUntil([&] { return clientRuns().size() >= clientStarts; }, clientStarts ? 10000 : 500);
        outcome.boxes = answerer.shown;
        outcome.clientRuns = clientRuns();
        return outcome;
    }
};

const QString kNetworkBox = "Network Error / Failed to connect. Check the network connection.";
const QString kFailureBox = "QUARN / An error occurred while updating.";
const QString kRefusedBox =
    "QUARN / The update could not be verified, so it was not installed. Please try again later.";

} // namespace

TEST(UpdateWindow, UpdatesTheFolderRecordsTheVersionAndStartsTheClientWithItsArguments)
{
    WindowBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    bed.setRegistryValue("main_version", "1");
    QDir().mkpath(bed.folder() + "tirn7/deep/er");
    QFile::copy(bed.folder() + "notice.txt", bed.folder() + "tirn7/deep/er/left.txt");
    // An argument with quotes in it, as a web page may hand over, stays one argument.
    const QStringList arguments = {"hvzu://run/7\" -forcetargetversion \"9", "-msg", "off"};
    const Outcome outcome = bed.run(bed.settings(arguments), 1);

    EXPECT_EQ(outcome.endCode, 0);
    QString why;
    EXPECT_TRUE(bed.holds(2, &why)) << why.toStdString();
    EXPECT_EQ(bed.registryValue("main_version"), "2");
    EXPECT_TRUE(outcome.boxes.isEmpty()) << outcome.boxes.join("; ").toStdString();
    ASSERT_EQ(outcome.clientRuns.size(), 1);
    EXPECT_EQ(outcome.clientRuns.first(), QStringList{bed.env.programDir()} + arguments)
        << "started in its folder with the arguments as they were given";
    EXPECT_FALSE(QFileInfo::exists(bed.folder() + "tirn7")) << "the working folder is removed";
    EXPECT_EQ(outcome.lastProgress, 100);
}

TEST(UpdateWindow, EndsOfARun)
{
    struct Row
    {
        const char* description;
        std::function<void(UpdaterBed&)> setup;
        int folderVersion; // afterwards
        QString registryVersion;
        QStringList boxes;
        int clientStarts;
    };
    const Row rows[] = {
        {"a registry without the key updates from nothing and makes the key", [](UpdaterBed&) {}, 2, "2", {}, 1},
        {"an already current folder starts the client untouched",
         [](UpdaterBed& b) { b.setRegistryValue("main_version", "2"); }, 1, "2", {}, 1},
        {"a server that is down shows the network failure and starts nothing",
         [](UpdaterBed& b) {
             b.setRegistryValue("main_version", "1");
             b.platform->stop();
         },
         1, "1", {kNetworkBox}, 0},
        {"a forged document shows that the update could not be verified and leaves the folder as it was",
         [](UpdaterBed& b) {
             b.setRegistryValue("main_version", "1");
             b.forgeMeta(2);
         },
         1, "1", {kRefusedBox}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        WindowBed bed;
        ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
        row.setup(bed);
        const Outcome outcome = bed.run(bed.settings({"-forcelog"}), row.clientStarts);
        EXPECT_EQ(outcome.endCode, 0);
        QString why;
        EXPECT_TRUE(bed.holds(row.folderVersion, &why)) << why.toStdString();
        EXPECT_EQ(bed.registryValue("main_version"), row.registryVersion);
        EXPECT_EQ(outcome.boxes, row.boxes);
        EXPECT_EQ(outcome.clientRuns.size(), row.clientStarts);
    }
}

TEST(UpdateWindow, AFailureOutsideTheListIsShownAndStartsTheClientOnlyOnce)
{
    WindowBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    bed.setRegistryValue("main_version", "1");
    hvzu_auto::Settings plain = bed.settings();
    // The engine refuses a download base without TLS with an error the worker does not name.
    plain.endpoints.downloadBase = bed.platform->httpOrigin() + "/game";
    const Outcome first = bed.run(plain, 1);
    EXPECT_EQ(first.boxes, QStringList{kFailureBox});
    EXPECT_EQ(first.clientRuns.size(), 1) << "the member is not left without a client";
    // The client asks for the update again; this time the updater only reports.
    const Outcome second = bed.run(plain, 0);
    EXPECT_EQ(second.boxes, QStringList{kFailureBox});
    EXPECT_EQ(second.clientRuns.size(), 0) << "no loop between client and updater";
    EXPECT_TRUE(bed.holds(1));
    // A run that works again clears the mark.
    bed.run(bed.settings(), 1);
    EXPECT_EQ(bed.registryValue("auto_update_failed"), "");
}

TEST(UpdateWindow, AVersionThatReplacesTheUpdaterAsksForARestartInsteadOfTheClient)
{
    WindowBed bed({{"hvzu_auto", "#!/bin/sh\necho the new updater\n"}});
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    const QString self = bed.folder() + "hvzu_auto";
    QFile program(self);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\necho the old updater\n");
    program.close();
    bed.setRegistryValue("main_version", "1");
    bed.setLive(3);
    const Outcome outcome = bed.run(bed.settings(), 0);
    EXPECT_EQ(outcome.endCode, hvzu_auto::kRestartCode);
    EXPECT_EQ(bed.registryValue("main_version"), "3");
    EXPECT_EQ(outcome.clientRuns.size(), 0);
    EXPECT_EQ(updatertest::contentOf(self), "#!/bin/sh\necho the new updater\n");
    // The next updater cleans up the copy the engine left of the old one.
    ASSERT_TRUE(QFile::exists(self + "_old"));
    const Outcome next = bed.run(bed.settings(), 1);
    EXPECT_EQ(next.endCode, 0);
    EXPECT_FALSE(QFile::exists(self + "_old"));
}

TEST(UpdateWindow, ClosingDuringTheDownloadStopsTheRunAndLeavesTheFolderAsItWas)
{
    WindowBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    bed.setRegistryValue("main_version", "1");
    // The files' downloads are held; the meta document is not.
    bed.platform->fixtures().setState("stall", QJsonObject{{"/game/10008/2/notice", 20000}, {"/game/10008/2/data", 20000}});
    QElapsedTimer clock;
    {
        hvzu_auto window(bed.settings());
        ASSERT_TRUE(waitUntil([&] { return !bed.platform->recorder().records("download").isEmpty(); }, 10000));
        QTest::qWait(500);
        clock.start();
        // The member closes the progress dialog: the program ends with the run under way.
    }
    EXPECT_LT(clock.elapsed(), 15000) << "the stopped run does not wait for the held download";
    EXPECT_TRUE(bed.holds(1));
    EXPECT_EQ(bed.registryValue("main_version"), "1");
    EXPECT_TRUE(bed.clientRuns().isEmpty());
}

// Another updater at work on the folder holds its lock: a second one shows nothing, starts
// nothing and records nothing, so no error box follows the first one's success.
TEST(UpdateWindow, ASecondUpdaterWhileOneRunsShowsAndStartsNothing)
{
    WindowBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    bed.setRegistryValue("main_version", "1");
    const int held = ::open(QFile::encodeName(bed.folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const Outcome outcome = bed.run(bed.settings({"-forcelog"}), 0);
    ::close(held);
    EXPECT_EQ(outcome.endCode, 0);
    EXPECT_TRUE(outcome.boxes.isEmpty()) << outcome.boxes.join("; ").toStdString();
    EXPECT_TRUE(outcome.clientRuns.isEmpty());
    EXPECT_EQ(bed.registryValue("main_version"), "1");
    EXPECT_TRUE(bed.holds(1));
}

// The installer's working folders go at the end of a run only as folders of the client folder:
// a "tmp" that is a link to another folder is left, and so is everything in that folder.
TEST(UpdateWindow, TheEndOfARunRemovesNothingThroughALink)
{
    WindowBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    bed.setRegistryValue("main_version", "2");
    bed.env.writeFile("elsewhere/marker.txt", "not the updater's\n");
    bed.env.writeFile("elsewhere/inner/marker.txt", "not the updater's\n");
    ASSERT_TRUE(QFile::link(bed.env.root() + "/elsewhere", bed.folder() + "tmp"));
    bed.env.writeFile("program/tirn7/left.txt", "an installer's leftover\n");
    const Outcome outcome = bed.run(bed.settings(), 1);
    EXPECT_EQ(outcome.endCode, 0);
    EXPECT_EQ(updatertest::contentOf(bed.env.root() + "/elsewhere/marker.txt"), "not the updater's\n");
    EXPECT_EQ(updatertest::contentOf(bed.env.root() + "/elsewhere/inner/marker.txt"), "not the updater's\n");
    EXPECT_TRUE(QFileInfo(bed.folder() + "tmp").isSymLink()) << "the link is no working folder of the updater";
    EXPECT_FALSE(QFileInfo::exists(bed.folder() + "tirn7"));
}
