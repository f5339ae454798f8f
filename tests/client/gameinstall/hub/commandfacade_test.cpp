#include "client/gameinstall/hub/commandfacade.h"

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

// Commands leave their trace in the text log; this fixture opens it in a private folder.
class HubWithTextLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.enterFolder(env.root());
        startup.appDir = env.programDir() + '/';
        startup.appName = "quarn";
        startup.forceLog = true;
        openTextLog(startup);
    }
    void TearDown() override { closeTextLog(); }

    QByteArray textLog() const
    {
        QFile file(env.programDir() + "/quarn_log.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    quarn::test::TempEnv env;
    StartupValues startup;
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
