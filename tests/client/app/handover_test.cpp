#include "platform/localcontrol/localsocketpath.h"
#include "platform/os/registry.h"

#include "tempenv.h"

#include <gtest/gtest.h>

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
