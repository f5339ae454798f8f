#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/hub/memberprompts.h"

#include <QSignalSpy>
#include <QUrl>

using launchtest::ApplicationDouble;
using launchtest::LaunchFixture;
using launchtest::MainWindowDouble;
using launchtest::Peer;

namespace {

// The member's desktop: answers the delete question from a queue (No when empty) and keeps
// what it was asked and what would open in the system browser.
class PromptsDouble : public MemberPrompts
{
public:
    QList<bool> answers;
    QStringList asked;
    QList<QUrl> opened;

    void tellGameRunning() override { asked.append("running"); }
    bool confirmGameDelete() override
    {
        asked.append("delete");
        return !answers.isEmpty() && answers.takeFirst();
    }
    void alertWindow() override { asked.append("alert"); }
    void playNoticeSound() override { asked.append("sound"); }
    void openInBrowser(const QUrl& url) override { opened.append(url); }
};

} // namespace

class HubCommands : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        CommandFacade::Instance().registerObject(&application, "QtSingleApplication");
        CommandFacade::Instance().registerObject(&window, "MainWindow");
        CommandFacade::Instance().setPrompts(&desktop);
        CommandFacade::Instance().setStartupValues(&startup);
        CommandFacade::Instance().setGameDeleter([this](const QString& code) { deleted.append(code); });
    }

    void TearDown() override
    {
        CommandFacade::Instance().setPrompts(nullptr);
        CommandFacade::Instance().setStartupValues(nullptr);
        CommandFacade::Instance().setGameDeleter(nullptr);
        LaunchFixture::TearDown();
    }

    void run(const QString& url, CommandFacade::Source source = CommandFacade::Source::SecondStart)
    {
        CommandFacade::Instance().parsingProtocolHandlerCommand(url, source);
    }

    ApplicationDouble application;
    MainWindowDouble window;
    PromptsDouble desktop;
    StartupValues startup;
    QStringList deleted;
};

TEST_F(HubCommands, OpensOnlyWebAddresses)
{
    struct Row
    {
        const char* description;
        const char* url;
        const char* opened;
    };
    const Row rows[] = {
        {"an https address opens", "hvzu://openurl/https://www.example.com/a?b=c", "https://www.example.com/a?b=c"},
        {"the scheme word is matched without case", "HVZU://openurl/http://example.com/", "http://example.com/"},
        {"a local file never opens", "hvzu://openurl/file:///etc/passwd", nullptr},
        {"a script address never opens", "hvzu://openurl/javascript:alert(1)", nullptr},
        {"another scheme never opens", "hvzu://openurl/ftp://example.com/x", nullptr},
        {"an address without host never opens", "hvzu://openurl/http:///path", nullptr},
        {"nothing at all opens nothing", "hvzu://openurl/", nullptr},
    };
    for (const Row& row : rows) {
        desktop.opened.clear();
        run(row.url);
        if (row.opened) {
            ASSERT_EQ(desktop.opened.size(), 1) << row.description;
            EXPECT_EQ(desktop.opened.first().toString(), row.opened) << row.description;
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty()) << row.description;
        }
    }
    signedIn = false;
    run("hvzu://openurl/https://www.example.com/");
    EXPECT_TRUE(desktop.opened.isEmpty()) << "nothing opens before sign-in";
}

TEST_F(HubCommands, RunStartsAGameDrivenSignInOnlyForWellFormedValues)
{
    QSignalSpy logins(&application, &ApplicationDouble::signalLoginAuthCode);
    const char* refused[] = {
        "hvzu://run/11",
        "hvzu://run/11/123/",
        "hvzu://run/1x/123/code",
        "hvzu://run/11/-123/code",
        "hvzu://run/../123/code",
        "hvzu://run/12345678901/123/code",
    };
    for (const char* url : refused) {
        run(url);
        EXPECT_EQ(logins.count(), 0) << url;
    }
    run("hvzu://run/" + QString(11, '1').left(10) + "/123/" + QString(513, 'c'));
    EXPECT_EQ(logins.count(), 0) << "an over-long code is refused";

    run("hvzu://run/11/123/abc/def", CommandFacade::Source::Game);
    ASSERT_EQ(logins.count(), 1);
    EXPECT_EQ(logins.first().at(0).toString(), "11");
    EXPECT_EQ(logins.first().at(1).toString(), "123");
    EXPECT_EQ(logins.first().at(2).toString(), "abc/def");
    EXPECT_TRUE(logins.first().at(3).toBool()) << "a signed-in client swaps the session";
    EXPECT_EQ(startup.runGameCode, "11") << "the main window opens the game's page";
}

TEST_F(HubCommands, KickUserIsHonouredOnlyFromThePlatformsPushChannel)
{
    for (const auto source : {CommandFacade::Source::SecondStart, CommandFacade::Source::Game,
                              CommandFacade::Source::Pending})
        run("hvzu://kickuser/1/bye", source);
    EXPECT_TRUE(window.calls.isEmpty()) << "a URL from anyone else signs nobody out";
    EXPECT_TRUE(kicks.isEmpty());

    QSignalSpy logout(&window, &MainWindowDouble::logoutRequired);
    QSignalSpy quit(&window, &MainWindowDouble::signalQuit);
    run("hvzu://kickuser", CommandFacade::Source::Push);
    EXPECT_EQ(kicks.value(0), "1 0 ") << "no slash: reason 0 and no message";
    run("hvzu://kickuser/1/x/y", CommandFacade::Source::Push);
    EXPECT_EQ(kicks.value(1), "1 1 x/y");
    EXPECT_EQ(logout.count(), 2);
    run("hvzu://kickuser/1/Maintenance", CommandFacade::Source::Push);
    EXPECT_EQ(kicks.value(2), "0 1 Maintenance") << "maintenance quits without a notice";
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(window.calls.count("closeMainWindow"), 3);
}

TEST_F(HubCommands, DeleteGameAlwaysAsksAndRefusesHostileCodes)
{
    for (const char* url : {"hvzu://deletegame/../11", "hvzu://deletegame/11;rm", "hvzu://deletegame/",
                            "hvzu://deletegame/12345678901"}) {
        run(url);
        EXPECT_TRUE(desktop.asked.isEmpty()) << url;
    }
    desktop.answers = {false};
    run("hvzu://deletegame/11");
    EXPECT_EQ(desktop.asked, QStringList{"delete"});
    EXPECT_TRUE(deleted.isEmpty()) << "No keeps the game";

    desktop.answers = {true};
    run("hvzu://deletegame/11", CommandFacade::Source::Pending);
    EXPECT_EQ(deleted, QStringList{"11"});
    EXPECT_EQ(window.calls, QStringList{"onDeleteGame 11"});
    EXPECT_FALSE(CommandFacade::Instance().isDeleteInProgress());

    CommandFacade::Instance().setPrompts(nullptr);
    run("hvzu://deletegame/11");
    EXPECT_EQ(deleted, QStringList{"11"}) << "without anyone to ask nothing is deleted";
}

TEST_F(HubCommands, DeleteOfARunningGameOnlyWarns)
{
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", false}.toBytes());
    ASSERT_TRUE(game.take(IPC_AUTH_TOKEN_RES).has_value());
    ASSERT_TRUE(GameSocketController::Instance().isGameRunning("11"));

    desktop.answers = {true};
    run("hvzu://deletegame/11");
    EXPECT_EQ(desktop.asked, QStringList{"running"});
    EXPECT_TRUE(deleted.isEmpty());
}

TEST_F(HubCommands, GameHomeOpensThePageSignedInOrElsePlainly)
{
    addGame("31", "Gamma");
    CommandFacade::Instance().gotoGameHome("31");
    ASSERT_EQ(application.ssoAddresses.size(), 1);
    EXPECT_TRUE(application.ssoAddresses.first().endsWith("/cards")) << application.ssoAddresses.first().toStdString();
    EXPECT_TRUE(desktop.opened.isEmpty()) << "the signed-in way opened it";

    application.ssoAnswer = false;
    CommandFacade::Instance().gotoGameHome("31");
    ASSERT_EQ(desktop.opened.size(), 1) << "a page the signed-in way refuses still opens";
    EXPECT_EQ(desktop.opened.first().toString(), application.ssoAddresses.last());

    CommandFacade::Instance().gotoGameHome("no-such-game");
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(HubCommands, OtherCommandsFollowTheTable)
{
    run("hvzu://showconfig");
    run("HVZU://showconfig");
    run("hvzu://ShowConfig");
    EXPECT_EQ(application.configPages, (QList<int>{2, 2}));

    for (const char* known : {"reload", "jsfn/x", "openmygame", "appinstall", "rfwebauth", "rfzucash",
                              "searchhashtag/q", "rfgamecontent", "nosuchcommand/1"})
        run(QString("hvzu://") + known);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());

    run("hvzu:/");
    EXPECT_EQ(application.configPages.size(), 2) << "shorter than the scheme and :// is nothing";

    run("");
    EXPECT_EQ(application.activations, 1) << "an empty text brings the client to the front";

    CommandFacade::Instance().unregisterObject("QtSingleApplication");
    run("hvzu://showconfig");
    EXPECT_EQ(application.configPages.size(), 2) << "without an application nothing runs";
}

TEST_F(HubCommands, ToastsAreDroppedOverAFullScreenApplication)
{
    CommandFacade::Instance().showToast("TIRN7", "hello", "http://example.com");
    window.fullScreen = true;
    CommandFacade::Instance().showToast("TIRN7", "dropped", "");
    config->noti()->dontDisturbFullScreen = false;
    CommandFacade::Instance().showToast("TIRN7", "shown", "");
    EXPECT_EQ(window.calls, (QStringList{"showNotify TIRN7|hello|http://example.com|3000", "showNotify TIRN7|shown||3000"}));
}

TEST_F(HubCommands, FriendRequestsFollowTheNoticeSettings)
{
    config->noti()->notiFriendRequest = false;
    CommandFacade::Instance().onMessengerNotify("100002@talk", "Lee", 10);
    EXPECT_TRUE(window.calls.isEmpty()) << "notices turned off change nothing";
    EXPECT_TRUE(desktop.asked.isEmpty());
    config->noti()->notiFriendRequest = true;
    config->noti()->notiSound = true;
    CommandFacade::Instance().onMessengerNotify("100002@talk", "Lee", 10);
    EXPECT_EQ(window.calls, QStringList{"addFriendRequest 100002@talk Lee 10"});
    EXPECT_EQ(desktop.asked, (QStringList{"alert", "sound"}));
    config->noti()->notiSound = false;
    CommandFacade::Instance().onMessengerNotify("100002@talk", "Lee", 11);
    EXPECT_EQ(desktop.asked, (QStringList{"alert", "sound", "alert"})) << "no sound when turned off";
}

