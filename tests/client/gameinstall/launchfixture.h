#pragma once

#include "client/records/gamedata.h"
#include "client/records/userinfo.h"
#include "client/gameinstall/hub/applicationcommands.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/hub/mainwindowcommands.h"
#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/localchannels.h"
#include "client/gameinstall/lobby/pelmarkcontroller.h"
#include "client/gameinstall/session/sessioncontext.h"
#include "client/settings/configstore.h"
#include "client/webapi/applicationnetwork.h"
#include "client/webapi/environment.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "platform/localcontrol/localclient.h"
#include "testplatform/testplatform.h"
#include "testplatform/tokenstore.h"

#include "tempenv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace launchtest {

// A peer of a local channel that keeps every packet it receives.
class Peer : public QObject
{
public:
    struct Packet
    {
        unsigned short kind;
        QByteArray payload;
    };

    Peer()
    {
        connect(&client, &LocalClient::packetReceived, this,
                [this](unsigned short kind, const QByteArray& payload) { packets.append({kind, payload}); });
        connect(&client, &LocalClient::disconnected, this, [this] { closed = true; });
    }

    bool connectTo(const QString& channel) { return client.connectToServer(channel, 3000); }

    void send(IPC_PROTOCOL kind, const QByteArray& record = QByteArray())
    {
        client.sendPacket(kind, record.constData(), static_cast<unsigned short>(record.size()));
        client.waitForWritten(2000);
    }

    // The next packet of that kind not taken yet, waiting for it up to the time.
    std::optional<Packet> take(unsigned short kind, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            for (int i = 0; i < packets.size(); ++i) {
                if (packets.at(i).kind == kind)
                    return packets.takeAt(i);
            }
            if (timer.elapsed() > timeoutMs)
                return std::nullopt;
            QTest::qWait(10);
        }
    }

    int countOf(unsigned short kind) const
    {
        int count = 0;
        for (const Packet& packet : packets)
            count += packet.kind == kind;
        return count;
    }

    LocalClient client;
    QList<Packet> packets;
    bool closed = false;
};

// Lets events run until the condition holds or the time is up.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The application as far as the command and launch code drive it.
class ApplicationDouble : public QObject, public ApplicationCommands
{
    Q_OBJECT
    Q_INTERFACES(ApplicationCommands)
public:
    QList<int> configPages;
    QStringList ssoAddresses;
    bool ssoAnswer = true;
    int activations = 0;

    void activateClient() override { ++activations; }
    void showConfig(int page) override { configPages.append(page); }
    bool gotoURLSSO(QString url) override
    {
        ssoAddresses.append(url);
        return ssoAnswer;
    }
    void requestLoginAuthCode(QString gameNumber, QString memberNo, QString authCode, bool hotSwap) override
    {
        emit signalLoginAuthCode(gameNumber, memberNo, authCode, hotSwap);
    }
    void changeLanguage(QString) override {}

signals:
    void signalLoginAuthCode(QString gameNumber, QString memberNo, QString authCode, bool bHotSwap);
};

// The main window as far as the command hub, the push interpreter and the launch code drive
// it, until the client's main window exists.
class MainWindowDouble : public QObject, public MainWindowCommands
{
    Q_OBJECT
    Q_INTERFACES(MainWindowCommands)
public:
    QStringList calls;
    bool fullScreen = false;
    int unreadCount = 0;
    int newCount = 0;

    void onGameMaintenance(QString code) override { calls.append("onGameMaintenance " + code); }
    void onDeleteGame(QString code) override { calls.append("onDeleteGame " + code); }
    bool closeMainWindow() override
    {
        calls.append("closeMainWindow");
        return true;
    }
    void requireLogout() override { emit logoutRequired(); }
    void quitClient() override { emit signalQuit(); }
    void onUserRestricted() override { calls.append("onUserRestricted"); }
    void clickedFirstInstall(QString code, int version, bool shortcut, bool startmenu, int rescue) override
    {
        calls.append(QString("clickedFirstInstall %1 %2 %3 %4 %5")
                         .arg(code)
                         .arg(version)
                         .arg(shortcut)
                         .arg(startmenu)
                         .arg(rescue));
    }
    void rejectWithChildren(QDialog*) override {}
    void changeUserName(QString name) override { emit signalChangedUserName(name); }
    void changeUserImage(QString address) override { emit signalChangedUserImage(address); }
    bool isFullScreenAppActive() const override { return fullScreen; }
    void showNotify(QString title, QString text, QString link, int ms) override
    {
        calls.append(QString("showNotify %1|%2|%3|%4").arg(title, text, link).arg(ms));
    }
    void requestMemoCount(qint64 member) override { calls.append(QString("requestMemoCount %1").arg(member)); }
    void requestMemoList(qint64 member, int first, int count) override
    {
        calls.append(QString("requestMemoList %1 %2 %3").arg(member).arg(first).arg(count));
    }
    void resetMemos(bool clearCounts) override { calls.append(QString("resetMemos %1").arg(clearCounts)); }
    int memoUnreadCount(int) const override { return unreadCount; }
    int memoNewCount(int) const override { return newCount; }
    int memoUnreadTotal() const override { return unreadCount; }
    void setNotiCount(int count) override { calls.append(QString("setNotiCount %1").arg(count)); }
    void addFriendRequest(QString sender, QString nickname, qint64 secs) override
    {
        calls.append(QString("addFriendRequest %1 %2 %3").arg(sender, nickname).arg(secs));
    }

signals:
    void logoutRequired();
    void signalQuit();
    void signalChangedUserName(QString name);
    void signalChangedUserImage(QString address);
};

// The test platform on free ports with a signed-in member (100001, "kim") who owns game 11,
// whose own application pair is gamekey/gamesecret; a session context over real records and
// settings; and, when started, the client's game server on a private runtime folder.
class LaunchFixture : public ::testing::Test
{
protected:
    static constexpr qint64 kMember = 100001;

    void SetUp() override
    {
        testplatform::TestPlatform::Options options;
        options.fixturesDir = fixtures.path();
        platform = std::make_unique<testplatform::TestPlatform>(options);
        writeFixture("accounts.json", QJsonObject{{"accounts", QJsonArray{QJsonObject{
                                          {"user_id", "kim"}, {"password", "pw"}, {"member_no", kMember},
                                          {"nickname", "Kim"}, {"jid", "100001@talk"}, {"country_cd", "US"},
                                          {"games", QJsonArray{11}}, {"tokenLifetime", lifetime}}}}});
        writeFixture("games.json",
                     QJsonObject{{"games", QJsonArray{QJsonObject{{"game_no", 11}, {"game_name", "Beta"},
                                                                  {"application_key", "gamekey"},
                                                                  {"application_secret", "gamesecret"}}}}});
        ASSERT_TRUE(platform->start()) << qPrintable(platform->errorString());
        env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
        env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/no-settings.ini").toLocal8Bit());
        initEnvironment(QStringLiteral("env_live"));
        setApplicationNetworkProvider([this] { return &manager; });
        signIn();

        member = HvType::UserInfo::create("US");
        member->memberInfo().member_no = kMember;
        member->memberInfo().user_id = "kim";
        member->memberInfo().jid = "100001@talk";
        member->memberInfo().country_cd = "US";
        config = std::make_unique<conf::ConfigStore>(env.programDir());
        addGame("11", "Beta");
        SessionContext::Hooks hooks;
        hooks.user = [this] { return member.get(); };
        hooks.signedIn = [this] { return signedIn; };
        hooks.config = [this] { return config.get(); };
        hooks.gameRecord = [this](const QString& code) {
            const auto it = games.find(code);
            return it == games.end() ? nullptr : it->second.get();
        };
        hooks.recordKick = [this](bool notice, int reason, const QString& message) {
            kicks.append(QString("%1 %2 %3").arg(notice).arg(reason).arg(message));
        };
        SessionContext::install(hooks);
        CommandFacade::Instance().setLocalPeers(&LocalChannels::instance());
    }

    void TearDown() override
    {
        CommandFacade::Instance().setLocalPeers(nullptr);
        CommandFacade::Instance().unregisterObject("MainWindow");
        CommandFacade::Instance().unregisterObject("QtSingleApplication");
        if (server) {
            server->end();
            server.reset();
        }
        // Usage records and playing states are posted without waiting; let them arrive
        // before the platform goes.
        QTest::qWait(300);
        SessionContext::reset();
        setApplicationNetworkProvider(nullptr);
        if (platform)
            platform->stop();
    }

    void startServer()
    {
        server = std::make_unique<HVZULocalServer>(nullptr, HVZULocalServer::kChannelName, env.programDir() + "/");
        server->setLobby(&PelmarkController::Instance());
        ASSERT_TRUE(server->start());
    }

    void addGame(const QString& code, const QString& name)
    {
        auto game = std::make_unique<HvType_Game::GameData>();
        const QJsonObject value{{"game_no", code}, {"game_name", name}, {"purchase_game_yn", true}};
        game->parseGameInfo(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"result", 0}, {"message", "OK"}, {"value", value}}).toJson()));
        games[code] = std::move(game);
    }

    void writeFixture(const QString& name, const QJsonObject& content) const
    {
        QFile file(fixtures.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(content).toJson());
    }

    void signIn()
    {
        const auto issued = testplatform::TokenStore(platform->fixtures()).issue(kMember, "launcher", 3600);
        const QJsonObject value{{"access_token", issued.accessToken},
                                {"refresh_token", issued.refreshToken},
                                {"expire_in", issued.expireIn}};
        WebapiCert::Instance().onLoginRes(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"result", "0"}, {"value", value}}).toJson()));
    }

    // The last usage-log record of an action, waiting for it to arrive.
    QJsonObject usageRecord(const QString& action, int timeoutMs = 5000)
    {
        QJsonObject found;
        waitUntil(
            [&] {
                for (const auto& record : platform->recorder().records("usagelog")) {
                    if (record.json.toObject().value("action_code").toString() == action)
                        found = record.json.toObject();
                }
                return !found.isEmpty();
            },
            timeoutMs);
        return found;
    }

    int lifetime = 3600;
    quarn::test::TempEnv env;
    QTemporaryDir fixtures;
    QNetworkAccessManager manager;
    std::unique_ptr<testplatform::TestPlatform> platform;
    std::unique_ptr<HvType::UserInfo> member;
    std::unique_ptr<conf::ConfigStore> config;
    std::map<QString, std::unique_ptr<HvType_Game::GameData>> games;
    std::unique_ptr<HVZULocalServer> server;
    QStringList kicks;
    bool signedIn = true;
};

} // namespace launchtest
