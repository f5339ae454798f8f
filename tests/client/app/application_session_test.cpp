#include "apptestbed.h"

#include "client/app/application.h"
#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/session/gamerecordsource.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/webapi/webapicert.h"
#include "platform/localcontrol/localclient.h"
#include "platform/localcontrol/localsocketpath.h"
#include "platform/os/registry.h"
#include "platform/os/startedprocesses.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using HvType_Game::GameData;
using quarn::os::Registry;

namespace {

// A client signed in automatically as the demo member, who owns games 11 ("beta") and 14
// ("Alpha"); this computer has game 14 installed below <root>/games, and the settings list
// one other library folder.
class ApplicationSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QJsonObject member = demoAccount();
        member.insert("games", QJsonArray{11, 14});
        if (tokenLifetime > 0)
            member.insert("tokenLifetime", tokenLifetime);
        bed.writeAccounts({member});
        writeGames();
        bed.answerLocationQuestion();
        installAlpha();
        QDir().mkpath(otherFolder());
        bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true},
                                      {"listPath", QJsonArray{otherFolder()}}});
        WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo",
                                        WebapiCert::encryptPassword("demo"));
        app = bed.start();
        QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
        ASSERT_TRUE(ready.wait(15000));
        ASSERT_TRUE(app->isSignedIn());
    }

    void writeGames() const
    {
        QFile file(bed.fixtures.path() + "/games.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"games", QJsonArray{
            QJsonObject{{"game_no", 11}, {"game_name", "beta"}, {"grade", QJsonArray{QJsonObject{{"rating", 15}}}}},
            QJsonObject{{"game_no", 14}, {"game_name", "Alpha"}}}}}).toJson());
    }

    void installAlpha() const
    {
        const QString key = registryRoot + "\\Apps\\14";
        Registry::setDword(HKEY_CURRENT_USER, key, "Installed", 1);
        Registry::setString(HKEY_CURRENT_USER, key, "GamePath", QString(alphaPath()).replace('/', '\\'));
        Registry::setString(HKEY_CURRENT_USER, key, "Version", "2");
        Registry::setString(HKEY_CURRENT_USER, key, "ExecName", "alpha.exe");
    }

    QString otherFolder() const { return bed.env.root() + "/other"; }
    QString libraryFolder() const { return bed.env.root() + "/games"; }
    QString alphaPath() const { return libraryFolder() + "/QUARNApps/Alpha"; }
    static QStringList listPath() { return Application::getConfig()->general()->listPath; }

    int tokenLifetime = 0;
    AppTestBed bed;
    std::unique_ptr<Application> app;
};

// The session's token lives four seconds and is renewed two seconds before it ends.
class TokenRenewal : public ApplicationSession
{
protected:
    void SetUp() override
    {
        tokenLifetime = 4;
        WebapiCert::Instance().setRenewalTiming(2000, 1000);
        ApplicationSession::SetUp();
    }

    void TearDown() override { WebapiCert::Instance().setRenewalTiming(600000, 10000); }
};

QStringList namesOf(const QList<GameData*>& games)
{
    QStringList names;
    for (const GameData* game : games)
        names << (game->catalogue() ? game->catalogue()->gameName : QString());
    return names;
}

} // namespace

TEST_F(ApplicationSession, TheMembersLibraryReachesEveryPartThatAsksForIt)
{
    EXPECT_EQ(app->gameMap()->memberNo(), 1000001) << "the sign-in names whose play logs are asked for";
    EXPECT_EQ(GameLibrarySource::gameMap(), app->gameMap());
    ASSERT_TRUE(app->loadGameMap());

    const QMap<QString, GameData*> games = Application::getGameMap();
    ASSERT_EQ(games.keys(), (QStringList{"11", "14"}));
    GameData* alpha = games.value("14");
    EXPECT_TRUE(alpha->installInfo().installed);
    EXPECT_EQ(alpha->installInfo().gamePath, alphaPath());
    EXPECT_EQ(alpha->installInfo().version, "2");
    EXPECT_EQ(alpha->installInfo().execName, "alpha.exe");
    EXPECT_FALSE(games.value("11")->installInfo().installed);
    EXPECT_EQ(namesOf(Application::getGameList()), (QStringList{"Alpha", "beta"}));

    EXPECT_EQ(GameRecordSource::find("14"), alpha);
    EXPECT_EQ(SessionContext::gameRecord("14"), alpha);
    EXPECT_EQ(GameLibrarySource::record("14"), alpha);
    EXPECT_EQ(ConfigStoreSource::store(), Application::getConfig());
    EXPECT_EQ(SessionContext::config(), Application::getConfig());
    EXPECT_EQ(SessionContext::user(), Application::getUserInfo());
    EXPECT_TRUE(SessionContext::isSignedIn());

    EXPECT_EQ(listPath(), (QStringList{otherFolder(), libraryFolder()}))
        << "the installed game's library folder joins the settings";
    app->loadGameMap();
    EXPECT_EQ(listPath(), (QStringList{otherFolder(), libraryFolder()})) << "and only once";
}

TEST_F(ApplicationSession, GameInformationOfOneGameFollowsThisComputersRecord)
{
    struct Row
    {
        const char* description;
        const char* gameCode;
        bool installed;
    };
    const Row rows[] = {
        {"a game only purchased adds no folder", "11", false},
        {"an installed game adds its library folder", "14", true},
    };
    for (const Row& row : rows) {
        GameData game;
        EXPECT_EQ(app->getGameInfo(row.gameCode, &game), 0) << row.description;
        EXPECT_EQ(game.installInfo().installed, row.installed) << row.description;
        const QStringList expected = row.installed ? QStringList{otherFolder(), libraryFolder()}
                                                   : QStringList{otherFolder()};
        EXPECT_EQ(listPath(), expected) << row.description;
    }
}

TEST_F(ApplicationSession, SignOutEmptiesTheLibraryAndAGoneApplicationLeavesNothingBehind)
{
    app->loadGameMap();
    ASSERT_FALSE(GameRecordSource::gameMap().isEmpty());
    app->logoutMainwnd();
    EXPECT_TRUE(Application::getGameMap().isEmpty());
    EXPECT_TRUE(Application::getGameList().isEmpty());
    EXPECT_EQ(GameRecordSource::find("14"), nullptr);
    EXPECT_FALSE(SessionContext::isSignedIn());

    app.reset();
    EXPECT_EQ(ConfigStoreSource::store(), nullptr);
    EXPECT_EQ(GameLibrarySource::gameMap(), nullptr);
    EXPECT_EQ(SessionContext::config(), nullptr);
    EXPECT_TRUE(GameRecordSource::gameMap().isEmpty());
}

TEST_F(ApplicationSession, ALoadStillRunningAtSignOutNeverRefillsTheLibrary)
{
    // The load's last request, the play logs, is held back until the sign-out has emptied the
    // library; the list, the two games and their cafes have been answered by then.
    // The main window's own first load, when it has one, ends first.
    QSignalSpy(app->gameMap(), &GameMap::gameMapLoaded).wait(3000);
    bed.platform->fixtures().setState("stall", QJsonObject{{"/game/v1.0/member/1000001/logs", 500}});
    bed.platform->recorder().clear("game");
    app->gameMap()->loadInBackground();
    ASSERT_TRUE(bed.platform->recorder().waitFor("game", 5, 10000));
    app->logoutMainwnd();
    ASSERT_TRUE(waitUntil([this] { return bed.platform->recorder().records("game").size() >= 6; }, 10000))
        << "the load runs to its end";
    QTest::qWait(300);
    EXPECT_TRUE(Application::getGameMap().isEmpty());
    EXPECT_EQ(GameRecordSource::find("14"), nullptr);
}

TEST_F(ApplicationSession, SignOutLetsGoOfEveryGameAndHelper)
{
    const QString channels[] = {"hvzu_ipc_server", "hvzu_ipc_server_persistent"};
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (const QString& channel : channels) {
        auto peer = std::make_unique<QLocalSocket>();
        peer->connectToServer(localSocketPath(channel));
        ASSERT_TRUE(peer->waitForConnected(5000)) << qPrintable(channel);
        peers.push_back(std::move(peer));
    }
    QTest::qWait(200);
    for (const auto& peer : peers)
        ASSERT_EQ(peer->state(), QLocalSocket::ConnectedState) << "the servers keep their peers while signed in";

    app->logoutMainwnd();
    for (size_t i = 0; i < peers.size(); ++i) {
        QLocalSocket* peer = peers[i].get();
        EXPECT_TRUE(waitUntil([peer] { return peer->state() == QLocalSocket::UnconnectedState; }, 5000))
            << qPrintable(channels[i]);
    }
}

TEST_F(TokenRenewal, TheRenewedTokenReachesTheHelpersThatAskedForIt)
{
    // This test program stands for a helper the client started.
    StartedProcesses::instance().add(QCoreApplication::applicationPid());
    LocalClient helper;
    QList<QByteArray> pushes;
    QObject::connect(&helper, &LocalClient::packetReceived, [&pushes](unsigned short kind, const QByteArray& payload) {
        if (kind == IPC_ACCESS_TOKEN_PUSH)
            pushes << payload;
    });
    ASSERT_TRUE(helper.connectToServer("hvzu_ipc_server_persistent", 3000));
    const QByteArray subscription = IpcHelperTypeReq{1}.toBytes();
    ASSERT_TRUE(helper.sendPacket(IPC_HELPER_TYPE_REQ, subscription.constData(), quint16(subscription.size())));
    const QString first = WebapiCert::Instance().getAccessToken();

    ASSERT_TRUE(waitUntil([&pushes] { return !pushes.isEmpty(); }, 10000));
    const QString renewed = WebapiCert::Instance().getAccessToken();
    QTest::qWait(300);
    EXPECT_EQ(pushes.size(), 1) << "one push per renewal";
    EXPECT_NE(renewed, first);
    const QByteArray& pushed = pushes.first();
    EXPECT_EQ(QByteArray(pushed.constData(), int(qstrnlen(pushed.constData(), uint(pushed.size())))),
              renewed.toUtf8().left(pushed.size()));
}

TEST_F(ApplicationSession, AMainWindowOnItsWayOutCannotEndTheClient)
{
    // The window's own start-up ends first, so that nothing of it is still running when it goes.
    QSignalSpy(app->gameMap(), &GameMap::gameMapLoaded).wait(5000);
    QTest::qWait(500);
    QPointer<QWidget> leaving = Application::getMainWindow();
    ASSERT_FALSE(leaving.isNull());
    bool stillThere = false;
    // From inside the event loop, as a push or the messenger would do it.
    QTimer::singleShot(0, app.get(), [&] {
        bed.boxes.push(1);
        app->kickUserFromMessenger();
        stillThere = !leaving.isNull();
        if (stillThere)
            QMetaObject::invokeMethod(leaving.data(), "signalQuit");
    });
    ASSERT_TRUE(waitUntil([&] { return leaving.isNull(); }));
    EXPECT_TRUE(stillThere) << "the window goes only after the sign-out";
    EXPECT_FALSE(app->isQuitting());
    EXPECT_NE(app->loginDialog(), nullptr);
}

namespace {

struct KickCase
{
    const char* name;
    const char* url;
    const char* title;  // nullptr: no notice, the client ends instead
    const char* text;
};

void PrintTo(const KickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForcedSignOut : public ApplicationSession, public ::testing::WithParamInterface<KickCase>
{
};

} // namespace

// The platform's push channel ends the session: the command hub closes the main window, the
// application keeps the notice for the sign-in dialog, and nothing goes to the server.
TEST_P(ForcedSignOut, EndsTheSessionWithItsNoticeAndSendsNoSignOut)
{
    const KickCase& c = GetParam();
    ASSERT_NE(Application::getMainWindow(), nullptr);
    bed.boxes.push(1);
    CommandFacade::Instance().parsingProtocolHandlerCommand(c.url, CommandFacade::Source::Push);
    if (c.title) {
        ASSERT_TRUE(waitUntil([this] { return app->loginDialog() && !QZupopupBox::TestScript::shown().isEmpty(); }));
        EXPECT_EQ(QZupopupBox::TestScript::shown()[0].title, c.title);
        EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, c.text);
        EXPECT_FALSE(app->isSignedIn());
    } else {
        ASSERT_TRUE(waitUntil([this] { return app->isQuitting(); }));
        EXPECT_EQ(app->loginDialog(), nullptr);
        EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty());
    }
    EXPECT_TRUE(waitUntil([] { return !Application::getMainWindow(); }));
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/common/expire"), 0) << "the platform ended the session itself";
}

INSTANTIATE_TEST_SUITE_P(
    ApplicationSession, ForcedSignOut,
    ::testing::Values(KickCase{"a_duplicate_sign_in", "hvzu://kickuser", "Duplicated Login", "Current ID is already logged in."},
                      KickCase{"the_platforms_own_message", "hvzu://kickuser/1/Back soon", "TIRN7", "Back soon"},
                      KickCase{"maintenance_ends_the_client", "hvzu://kickuser/1/Maintenance", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<KickCase>& info) { return std::string(info.param.name); });
