#include "launchfixture.h"

#include "client/core/startupvalues.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/widgets/qzupopupbox.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>

using launchtest::ApplicationDouble;
using launchtest::LaunchFixture;
using launchtest::MainWindowDouble;
using launchtest::Peer;

namespace {

// Receives what the hub would open in the system browser.
class BrowserDouble : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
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
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
        CommandFacade::Instance().setGameDeleter([this](const QString& code) { deleted.append(code); });
    }

    void TearDown() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
        CommandFacade::Instance().setGameDeleter(nullptr);
        LaunchFixture::TearDown();
    }

    void run(const QString& url, CommandFacade::Source source = CommandFacade::Source::SecondStart)
    {
        CommandFacade::Instance().parsingProtocolHandlerCommand(url, source);
    }

    ApplicationDouble application;
    MainWindowDouble window;
    BrowserDouble browser;
    QStringList deleted;
    QZupopupBox::TestScript boxes;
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
        browser.opened.clear();
        run(row.url);
        if (row.opened) {
            ASSERT_EQ(browser.opened.size(), 1) << row.description;
            EXPECT_EQ(browser.opened.first().toString(), row.opened) << row.description;
        } else {
            EXPECT_TRUE(browser.opened.isEmpty()) << row.description;
        }
    }
    signedIn = false;
    run("hvzu://openurl/https://www.example.com/");
    EXPECT_TRUE(browser.opened.isEmpty()) << "nothing opens before sign-in";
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
    EXPECT_EQ(startupValues().runGameCode, "11");
    startupValues().runGameCode.clear();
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
        EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty()) << url;
    }
    QZupopupBox::TestScript::push(0);
    run("hvzu://deletegame/11");
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().message, "Do you want to delete game?");
    EXPECT_TRUE(deleted.isEmpty()) << "No keeps the game";

    QZupopupBox::TestScript::push(1);
    run("hvzu://deletegame/11", CommandFacade::Source::Pending);
    EXPECT_EQ(deleted, QStringList{"11"});
    EXPECT_EQ(window.calls, QStringList{"onDeleteGame 11"});
    EXPECT_FALSE(CommandFacade::Instance().isDeleteInProgress());
}

TEST_F(HubCommands, DeleteOfARunningGameOnlyWarns)
{
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", false}.toBytes());
    ASSERT_TRUE(game.take(IPC_AUTH_TOKEN_RES).has_value());
    ASSERT_TRUE(GameSocketController::Instance().isGameRunning("11"));

    QZupopupBox::TestScript::push(1);
    run("hvzu://deletegame/11");
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().message,
              "The game is running. Please try again after you exit the game completely.");
    EXPECT_TRUE(deleted.isEmpty());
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
    EXPECT_TRUE(browser.opened.isEmpty());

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

TEST_F(HubCommands, FriendRequestsFollowTheNoticeSetting)
{
    config->noti()->notiFriendRequest = false;
    CommandFacade::Instance().onMessengerNotify("100002@talk", "Lee", 10);
    EXPECT_TRUE(window.calls.isEmpty()) << "notices turned off change nothing";
    config->noti()->notiFriendRequest = true;
    CommandFacade::Instance().onMessengerNotify("100002@talk", "Lee", 10);
    EXPECT_EQ(window.calls, QStringList{"addFriendRequest 100002@talk Lee 10"});
}

#include "hubcommands_test.moc"
