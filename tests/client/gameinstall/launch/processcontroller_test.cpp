#include "tests/client/gameinstall/fixture/launchfixture.h"

#include "client/gameinstall/ipc/gamemessengerrelay.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/gameinstall/launch/gamelauncher.h"
#include "client/gameinstall/launch/processcontroller.h"
#include "platform/os/programpath.h"
#include "platform/os/registry.h"

#include <QDir>
#include <QSignalSpy>

using launchtest::LaunchFixture;
using launchtest::Peer;
using launchtest::waitUntil;

namespace {

// The messenger side a game reaches, until the messenger host exists.
class RelayRecorder : public GameMessengerRelay
{
public:
    bool getFriendAt(int, QString&, QString&, QString&) override { return false; }
    int startChat(QLocalSocket*, const QString&) override { return -1; }
    void endChat(QLocalSocket*, int) override {}
    void sendMessage(QLocalSocket*, int room, const QByteArray& text) override { sent.append(QString("%1 %2").arg(room).arg(QString::fromLatin1(text))); }
    void postSysMsgP2P(QLocalSocket*, const QByteArray&, quint16, const QByteArray&, quint16, const QByteArray&, quint16) override {}
    QStringList sent;
};

} // namespace

class Processes : public LaunchFixture
{
protected:
    void SetUp() override
    {
        LaunchFixture::SetUp();
        gameFolder = env.root() + "/games/beta";
        QDir().mkpath(gameFolder + "/bin");
        platform->recorder().clear("usagelog");
    }

    void writeAccount()
    {
        writeFixture("accounts.json", QJsonObject{{"accounts", QJsonArray{QJsonObject{
                                          {"user_id", "kim"}, {"member_no", kMember}, {"games", QJsonArray{11}},
                                          {"tokenLifetime", 2}}}}});
    }

    void install(const QString& execName)
    {
        const QString key = InstalledGames::registryKey("11");
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "GamePath", QDir::toNativeSeparators(gameFolder));
        quarn::os::Registry::setString(HKEY_CURRENT_USER, key, "ExecName", execName);
    }

    // A program that writes its folder and arguments to "ran.txt" beside the games. The file
    // appears whole, so that a reader never takes the folder line alone for all there is.
    QString writeProgram(const QString& relative)
    {
        const QString path = gameFolder + "/" + relative;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("#!/bin/sh\npwd > '%1/ran.part'\nprintf '%s\\n' \"$@\" >> '%1/ran.part'\n"
                           "mv '%1/ran.part' '%1/ran.txt'\n")
                       .arg(env.root())
                       .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QStringList ran()
    {
        QStringList lines;
        waitUntil([&] {
            QFile file(env.root() + "/ran.txt");
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return !lines.isEmpty();
        });
        return lines;
    }

    QStringList runEvents()
    {
        QTest::qWait(300);
        QStringList events;
        for (const auto& record : platform->recorder().records("usagelog")) {
            const QJsonObject json = record.json.toObject();
            const QString action = json.value("action_code").toString();
            if (action.startsWith("game.run."))
                events.append(action + " " + json.value("action_info").toObject().value("fail_code").toString());
        }
        events.sort();
        return events;
    }

    QString gameFolder;
};

TEST_F(Processes, StartsTheGameWithItsOwnArgumentsInItsFolder)
{
    writeProgram("bin/game");
    install("bin/game -window");
    EXPECT_TRUE(ProcessController::Instance().runGame("11", 0, "bin/game -window", "--ignored"));
    EXPECT_EQ(ran(), (QStringList{gameFolder + "/bin", "-window"}));
    EXPECT_EQ(GameSocketController::Instance().lastStartedGame(), "11");
    EXPECT_EQ(runEvents(), (QStringList{"game.run.success ", "game.run.try "}));
    EXPECT_FALSE(quarn::os::Registry::string(HKEY_CURRENT_USER, InstalledGames::registryKey("11"), "Version"))
        << "version 0 writes no registry value";
    EXPECT_TRUE(games["11"]->installInfo().installed);
    GameSocketController::Instance().clearLastStartedGame();
}

TEST_F(Processes, RefusesWhatCouldLeaveTheGameOrBeCut)
{
    writeProgram("bin/game");
    QFile::copy(gameFolder + "/bin/game", env.root() + "/games/evil");
    QFile::setPermissions(env.root() + "/games/evil", QFile::ReadOwner | QFile::ExeOwner);
    install("bin/game");
    struct Row
    {
        const char* description;
        QString execName;
        QString arguments;
        bool started;
    };
    const Row rows[] = {
        {"an executable outside the install folder", "../evil", "", false},
        {"arguments of 1024 characters", "bin/game", QString(1024, 'a'), false},
        {"arguments of 1023 characters", "bin/game", QString(1023, 'a'), true},
    };
    for (const Row& row : rows) {
        QFile::remove(env.root() + "/ran.txt");
        EXPECT_EQ(ProcessController::Instance().runGame("11", 0, row.execName, row.arguments), row.started)
            << row.description;
        if (row.started) {
            EXPECT_EQ(ran().value(1).size(), 1023) << "passed whole";
        }
    }
    EXPECT_TRUE(runEvents().contains("game.run.fail shellexecute error"));
    GameSocketController::Instance().clearLastStartedGame();
}

TEST_F(Processes, ARunningGameIsNotStartedTwice)
{
    startServer();
    Peer game;
    ASSERT_TRUE(game.connectTo(HVZULocalServer::kChannelName));
    game.send(IPC_APP_TOKEN_REQ, IpcAppTokenReq{"gamekey", "gamesecret", false}.toBytes());
    ASSERT_TRUE(game.take(IPC_AUTH_TOKEN_RES).has_value());
    writeProgram("bin/game");
    install("bin/game");
    EXPECT_FALSE(ProcessController::Instance().runGame("11", 0, "bin/game", ""));
    EXPECT_EQ(runEvents(), (QStringList{"game.run.fail already game play", "game.run.try "}));
    EXPECT_FALSE(QFile::exists(env.root() + "/ran.txt"));
    EXPECT_FALSE(ProcessController::Instance().runGame("77", 0, "bin/game", "")) << "no record, no start";
}

TEST_F(Processes, UninstallEntryIsKeyedBySafeNameAndQuotesTheClient)
{
    addGame("12", "Sa/mple\\..");
    EXPECT_TRUE(ProcessController::Instance().registerUninstallInfo("12", "/icons/sample.png"));
    const QString key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sample_QUARN";
    ASSERT_TRUE(quarn::os::Registry::keyExists(HKEY_LOCAL_MACHINE, key));
    QString program = ProgramPath::filePath();
    program.replace('/', '\\');
    EXPECT_EQ(quarn::os::Registry::string(HKEY_LOCAL_MACHINE, key, "UninstallString").value_or(QString()),
              "\"" + program + "\" hvzu://deletegame/12");
    EXPECT_EQ(quarn::os::Registry::string(HKEY_LOCAL_MACHINE, key, "Publisher").value_or(QString()), "Halvorine Inc.");
    EXPECT_FALSE(ProcessController::Instance().registerUninstallInfo("77", "x")) << "no record, nothing written";
    addGame("13", "..");
    EXPECT_FALSE(ProcessController::Instance().registerUninstallInfo("13", "x")) << "nothing usable of the name";
}

// The whole road of a game: installed by the test, played through the launcher, tokens and a
// renewal delivered to the real game process, its chat and lobby requests relayed, and its
// run and end reported to the platform.
TEST_F(Processes, AnInstalledGamePlaysEndToEnd)
{
    writeAccount();
    startServer();
    RelayRecorder relay;
    GameMessengerRelay::install(&relay);
    QFile::copy(quarn::test::binDir() + "/hvzu-testgame", gameFolder + "/hvzu-testgame");
    QFile::setPermissions(gameFolder + "/hvzu-testgame", QFile::ReadOwner | QFile::ExeOwner);
    install("hvzu-testgame");
    const QString out = env.root() + "/game.jsonl";
    QSignalSpy started(&GameSocketController::Instance(), &GameSocketController::signalStartGame);
    QSignalSpy ended(&GameSocketController::Instance(), &GameSocketController::signalEndGame);

    ASSERT_TRUE(GameLauncher().playGame("11", 0, "hvzu-testgame",
                                        QString("--out \"%1\" --key gamekey --secret gamesecret").arg(out)));
    ASSERT_TRUE(ended.wait(20000)) << "the game ran to its end";
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.first().first().toString(), "11") << "the running game was shown";
    EXPECT_EQ(ended.first().first().toString(), "11") << "and cleared";
    EXPECT_FALSE(GameSocketController::Instance().isGameRunning("11"));

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QJsonObject> lines;
    while (!file.atEnd())
        lines.append(QJsonDocument::fromJson(file.readLine()).object());
    QList<QJsonObject> tokens;
    for (const QJsonObject& line : lines) {
        if (line.value("kind").toInt() == IPC_AUTH_TOKEN_RES)
            tokens.append(line);
    }
    ASSERT_EQ(tokens.size(), 2) << "the token and its renewal";
    EXPECT_FALSE(tokens.at(0).value("failed").toBool());
    EXPECT_FALSE(tokens.at(0).value("access").toString().isEmpty());
    EXPECT_FALSE(tokens.at(1).value("failed").toBool());
    EXPECT_NE(tokens.at(1).value("access"), tokens.at(0).value("access"));
    EXPECT_EQ(lines.last().value("end").toInt(), 0) << "the lobby list arrived";
    EXPECT_EQ(relay.sent, QStringList{"3 hello from the game"});

    EXPECT_FALSE(usageRecord("game.run.try").isEmpty());
    EXPECT_FALSE(usageRecord("game.run.success").isEmpty());
    const QJsonObject end = usageRecord("game.end");
    ASSERT_FALSE(end.isEmpty());
    EXPECT_EQ(end.value("action_info").toObject().value("playtime").toString(), "0");
    GameMessengerRelay::install(nullptr);
}
