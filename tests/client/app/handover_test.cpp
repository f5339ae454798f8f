#include "platform/localcontrol/localsocketpath.h"
#include "platform/os/registry.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        QTest::qWait(50);
    }
    return condition();
}

// The client program, copied into a private program folder so that its logs stay there.
class RunningClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        beforeStart();
        // The network-location question is asked until answered; this client has answered it.
        quarn::os::Registry::setString(HKEY_CURRENT_USER, "SOFTWARE\\HVZU", "ConnTypeSel", "20240101000000");
        m_program = env.programDir() + "/quarn";
        ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/quarn", m_program));
        m_first.start(m_program, {"-forcelog"});
        ASSERT_TRUE(m_first.waitForStarted(10000));
        ASSERT_TRUE(waitFor([] { return QFileInfo::exists(localSocketPath("hvzu_ipc_server")); }))
            << "the running client opens its command channel";
    }

    void TearDown() override
    {
        m_first.kill();
        m_first.waitForFinished(10000);
    }

    // What the runtime folder holds before the client starts.
    virtual void beforeStart() {}

    // Ends the running client by signal; true when it ended as from its own menu (code 0).
    bool terminateFirst()
    {
        m_first.terminate();
        return m_first.waitForFinished(20000) && m_first.exitStatus() == QProcess::NormalExit
               && m_first.exitCode() == 0;
    }

    int startSecond(const QStringList& arguments)
    {
        QProcess second;
        second.start(m_program, arguments);
        if (!second.waitForFinished(20000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    QByteArray textLog() const { return contentOf(env.programDir() + "/quarn_log.txt"); }
    bool firstRuns() const { return m_first.state() == QProcess::Running; }

    quarn::test::TempEnv env;

private:
    QString m_program;
    QProcess m_first;
};

} // namespace

TEST_F(RunningClient, SecondStartHandsItsFirstArgumentOverAndEnds)
{
    struct Row
    {
        const char* description;
        QStringList arguments;
        QByteArray logged;
    };
    const Row rows[] = {
        {"a platform URL arrives with its code masked", {"hvzu://run/7/123/secretcode", "-forcelog"},
         "CommandFacade::parsingProtocolHandlerCommand  command=\"hvzu://run/7/123/***\"\n"},
        {"a switch in front is handed over instead of the URL", {"-forcelog", "hvzu://run/8/1/othersecret"},
         "CommandFacade::parsingProtocolHandlerCommand  command=\"-forcelog\"\n"},
        {"a start without arguments hands over an empty text", {},
         "CommandFacade::parsingProtocolHandlerCommand  command=\"\"\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(startSecond(row.arguments), 0) << row.description;
        EXPECT_TRUE(waitFor([&] { return textLog().contains(row.logged); })) << row.description;
        EXPECT_TRUE(firstRuns()) << row.description;
    }
    EXPECT_FALSE(textLog().contains("secret")) << "no authorization code reaches the log";
}

TEST_F(RunningClient, AnEndSignalEndsTheClientAsAQuitDoes)
{
    EXPECT_TRUE(terminateFirst()) << "SIGTERM is a normal end, not a kill";
    EXPECT_FALSE(QFileInfo::exists(localSocketPath("hvzu_ipc_server"))) << "what the run made goes with it";
}

namespace {

// Makes a folder or file with exactly these permissions.
bool make(const QString& path, QFile::Permissions permissions, bool folder)
{
    if (folder ? !QDir().mkpath(path) : !QFile(path).open(QIODevice::WriteOnly))
        return false;
    return QFile::setPermissions(path, permissions);
}

const QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;

// Forwarding pages that an earlier run, killed within their minute, left behind, beside things
// of the same look that are not the client's to remove.
class LeftBehindPages : public RunningClient
{
protected:
    void beforeStart() override
    {
        const QString runtime = env.runtimeDir();
        ASSERT_TRUE(make(runtime + "/quarn-pages-a1B2c3", kPrivateFolder, true));
        ASSERT_TRUE(make(runtime + "/quarn-pages-a1B2c3/page-Xy12Zq.html", kPrivateFile, false));
        ASSERT_TRUE(make(runtime + "/quarn-pages-mixed1", kPrivateFolder, true));
        ASSERT_TRUE(make(runtime + "/quarn-pages-mixed1/page-AAAAAA.html", kPrivateFile, false));
        ASSERT_TRUE(make(runtime + "/quarn-pages-mixed1/notes.txt", kPrivateFile, false));
        ASSERT_TRUE(make(runtime + "/quarn-pages-open77", kPrivateFolder | QFile::ReadOther | QFile::ExeOther, true));
        ASSERT_TRUE(make(runtime + "/quarn-pages-open77/page-BBBBBB.html", kPrivateFile, false));
        ASSERT_TRUE(make(env.root() + "/elsewhere", kPrivateFolder, true));
        ASSERT_TRUE(make(env.root() + "/elsewhere/page-CCCCCC.html", kPrivateFile, false));
        ASSERT_TRUE(QFile::link(env.root() + "/elsewhere", runtime + "/quarn-pages-link01"));
    }
};

} // namespace

TEST_F(LeftBehindPages, TheNextStartRemovesOnlyTheClientsOwn)
{
    const QString runtime = env.runtimeDir();
    struct Row
    {
        const char* description;
        QString path;
        bool stays;
    };
    const Row rows[] = {
        {"a page of an earlier run", runtime + "/quarn-pages-a1B2c3/page-Xy12Zq.html", false},
        {"its folder", runtime + "/quarn-pages-a1B2c3", false},
        {"a page beside something else", runtime + "/quarn-pages-mixed1/page-AAAAAA.html", false},
        {"the something else", runtime + "/quarn-pages-mixed1/notes.txt", true},
        {"a folder others may enter", runtime + "/quarn-pages-open77/page-BBBBBB.html", true},
        {"a link of that name", runtime + "/quarn-pages-link01", true},
        {"what the link leads to", env.root() + "/elsewhere/page-CCCCCC.html", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(QFileInfo(row.path).exists() || QFileInfo(row.path).isSymLink(), row.stays) << row.description;

    // A second start hands over and ends; the running client's pages are not its to remove.
    ASSERT_TRUE(make(runtime + "/quarn-pages-later1", kPrivateFolder, true));
    ASSERT_TRUE(make(runtime + "/quarn-pages-later1/page-DDDDDD.html", kPrivateFile, false));
    EXPECT_EQ(startSecond({}), 0);
    EXPECT_TRUE(QFileInfo::exists(runtime + "/quarn-pages-later1/page-DDDDDD.html"));
}
