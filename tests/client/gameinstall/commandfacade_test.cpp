#include "client/gameinstall/commandfacade.h"

#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

TEST(CommandFacade, TargetsAreRegisteredByTheirExactNames)
{
    CommandFacade& hub = CommandFacade::Instance();
    QObject window;
    QObject application;

    hub.registerObject(&window, "mainwindow");
    hub.registerObject(&window, "Other");
    EXPECT_EQ(hub.mainWindowTarget(), nullptr) << "names are compared case-sensitively";
    EXPECT_EQ(hub.applicationTarget(), nullptr);

    hub.registerObject(&window, "MainWindow");
    hub.registerObject(&application, "QtSingleApplication");
    EXPECT_EQ(hub.mainWindowTarget(), &window);
    EXPECT_EQ(hub.applicationTarget(), &application);

    hub.unregisterObject("mainWindow");
    EXPECT_EQ(hub.mainWindowTarget(), &window) << "another name clears nothing";
    hub.unregisterObject("MainWindow");
    hub.unregisterObject("QtSingleApplication");
    EXPECT_EQ(hub.mainWindowTarget(), nullptr);
    EXPECT_EQ(hub.applicationTarget(), nullptr);
}

TEST(CommandFacade, TargetThatIsDestroyedIsForgotten)
{
    CommandFacade& hub = CommandFacade::Instance();
    auto window = std::make_unique<QObject>();
    hub.registerObject(window.get(), "MainWindow");
    window.reset();
    EXPECT_EQ(hub.mainWindowTarget(), nullptr);
}

TEST(CommandFacade, SplitsPlatformUrlsIntoCommandAndArgument)
{
    struct Row
    {
        const char* description;
        const char* url;
        bool split;
        const char* command;
        const char* argument;
    };
    const Row rows[] = {
        {"hvzu://showconfig names showconfig", "hvzu://showconfig", true, "showconfig", "showconfig"},
        {"HVZU://showconfig loses its scheme too", "HVZU://showconfig", true, "showconfig", "showconfig"},
        {"hvzu://ShowConfig keeps the case of its command", "hvzu://ShowConfig", true, "ShowConfig", "ShowConfig"},
        {"hvzu://run/11 splits at the first slash", "hvzu://run/11/123/abc/def", true, "run", "11/123/abc/def"},
        {"hvzu://kickuser without a slash is command and argument", "hvzu://kickuser", true, "kickuser", "kickuser"},
        {"a text without the scheme is read as it is", "deletegame/42", true, "deletegame", "42"},
        {"a text shorter than the scheme and :// is nothing", "hvzu:/", false, "", ""},
        {"an empty text is nothing", "", false, "", ""},
    };
    for (const Row& row : rows) {
        const auto command = CommandFacade::splitCommand(QString::fromUtf8(row.url));
        ASSERT_EQ(command.has_value(), row.split) << row.description;
        if (!command)
            continue;
        EXPECT_EQ(command->command, row.command) << row.description;
        EXPECT_EQ(command->argument, row.argument) << row.description;
    }
}

TEST(CommandFacade, RunAndKickArgumentsFollowTheirGrammar)
{
    EXPECT_FALSE(CommandFacade::runRequest("11")) << "a game alone asks for no sign-in";
    EXPECT_FALSE(CommandFacade::runRequest("11//abc")) << "the member part is needed";
    EXPECT_FALSE(CommandFacade::runRequest("11/123/")) << "the code is needed";
    const auto run = CommandFacade::runRequest("11/123/abc/def");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->gameNumber, "11");
    EXPECT_EQ(run->memberNo, "123");
    EXPECT_EQ(run->authCode, "abc/def");

    struct Row
    {
        const char* argument;
        int reason;
        const char* message;
    };
    const Row rows[] = {{"kickuser", 0, ""}, {"1/x/y", 1, "x/y"}, {"1/Maintenance", 1, "Maintenance"}, {"abc/m", 0, "m"}};
    for (const Row& row : rows) {
        const CommandFacade::KickRequest kick = CommandFacade::kickRequest(row.argument);
        EXPECT_EQ(kick.reason, row.reason) << row.argument;
        EXPECT_EQ(kick.message, row.message) << row.argument;
    }
}

// Commands leave their trace in the text log; this fixture opens it in a private folder.
class HubWithTextLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = QDir::currentPath();
        appDir = env.programDir() + '/';
        appName = "quarn";
        forceLog = true;
        openTextLog(0, nullptr);
    }
    void TearDown() override
    {
        closeTextLog();
        QDir::setCurrent(m_folder);
        appDir.clear();
        appName.clear();
        dataDir.clear();
        forceLog = false;
    }

    QByteArray textLog() const
    {
        QFile file(env.programDir() + "/quarn_log.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    quarn::test::TempEnv env;

private:
    QString m_folder;
};

TEST_F(HubWithTextLog, PendingCommandIsKeptOnlyForDeleteAndRunsOnce)
{
    CommandFacade& hub = CommandFacade::Instance();
    for (const char* ignored : {"HVZU://deletegame/42", "hvzu://run/42", "-forcelog", ""}) {
        hub.setPendingDeleteCommand(ignored);
        EXPECT_TRUE(hub.pendingCommand().isEmpty()) << ignored;
    }
    hub.setPendingDeleteCommand("hvzu://deletegame/42");
    EXPECT_EQ(hub.pendingCommand(), "hvzu://deletegame/42");

    hub.runPendingCommand();
    hub.runPendingCommand();
    EXPECT_TRUE(hub.pendingCommand().isEmpty());
    EXPECT_EQ(textLog().count("command=\"hvzu://deletegame/42\""), 1);
}

TEST_F(HubWithTextLog, LoggedCommandNeverShowsTheAuthorizationCode)
{
    CommandFacade::Instance().parsingProtocolHandlerCommand("hvzu://run/11/123/abc/def");
    EXPECT_TRUE(textLog().endsWith("] CommandFacade::parsingProtocolHandlerCommand  command=\"hvzu://run/11/123/***\"\n"));
    EXPECT_FALSE(textLog().contains("abc"));
}
