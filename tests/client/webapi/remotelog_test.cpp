#include "client/webapi/remotelog.h"

#include "webplatformfixture.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <thread>

class RemoteLogTest : public WebPlatformFixture
{
protected:
    void SetUp() override
    {
        WebPlatformFixture::SetUp();
        platform->fixtures().setState("publicIp", "198.51.100.4");
    }
    void TearDown() override
    {
        setEnvironmentCodeSource(nullptr);
        WebPlatformFixture::TearDown();
    }

    QJsonObject nextRecord(int index = 0)
    {
        EXPECT_TRUE(platform->recorder().waitFor("usagelog", index + 1, 5000));
        const auto records = platform->recorder().records("usagelog");
        return records.size() > index ? records[index].json.toObject() : QJsonObject();
    }

    RemoteLog log;
};

TEST_F(RemoteLogTest, RecordWithoutInformationHasEveryKeyButActionInfo)
{
    log.sendLog("login.end");
    const QJsonObject record = nextRecord();
    QStringList keys = record.keys();
    EXPECT_EQ(keys, (QStringList{"action_code", "action_time", "client_os", "client_ver", "deviceid", "environment",
                                 "graphic", "ip", "log_type", "memory", "user"}));
    EXPECT_EQ(record["action_code"].toString(), "login.end");
    EXPECT_EQ(record["log_type"].toString(), "client");
    EXPECT_EQ(record["client_ver"].toString(), "v0.0");
    EXPECT_EQ(record["user"].toString(), "");
    EXPECT_EQ(record["ip"].toString(), "198.51.100.4");
    EXPECT_EQ(record["environment"].toString(), "live");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(record["action_time"].toString()).hasMatch());
    EXPECT_EQ(platform->recorder().records("usagelog").first().method, "POST");
}

TEST_F(RemoteLogTest, InformationAndMemberArriveIntactAndTheAddressIsAskedOnce)
{
    log.setUser("123456789");
    log.sendLog("game.run.try", QJsonObject{{"game_code", "a&b=c+d%25"}, {"n", 3}});
    log.sendLog("game.end");
    ASSERT_TRUE(platform->recorder().waitFor("usagelog", 2, 5000));
    // Two posts on two connections may arrive in either order.
    QMap<QString, QJsonObject> byCode;
    for (const auto& request : platform->recorder().records("usagelog"))
        byCode.insert(request.json.toObject()["action_code"].toString(), request.json.toObject());
    ASSERT_EQ(byCode.keys(), (QStringList{"game.end", "game.run.try"}));
    EXPECT_EQ(byCode["game.run.try"]["user"].toString(), "123456789");
    EXPECT_EQ(byCode["game.run.try"]["action_info"].toObject(), (QJsonObject{{"game_code", "a&b=c+d%25"}, {"n", 3}}));
    EXPECT_FALSE(byCode["game.end"].contains("action_info"));
    EXPECT_EQ(platform->recorder().count("echo"), 1);
}

TEST_F(RemoteLogTest, LoggingNeverRunsTheEventLoopAndEarlyRecordsWaitForTheAddress)
{
    bool ranInside = false;
    QTimer::singleShot(0, [&ranInside] { ranInside = true; });
    log.setUser("1");
    log.sendLog("client.start");
    log.setUser("2");
    log.sendLog("login.end");
    EXPECT_FALSE(ranInside) << "logging ran the event loop: a timer that was due fired inside it";
    ASSERT_TRUE(platform->recorder().waitFor("usagelog", 2, 5000));
    QMap<QString, QJsonObject> byCode;
    for (const auto& request : platform->recorder().records("usagelog"))
        byCode.insert(request.json.toObject()["action_code"].toString(), request.json.toObject());
    EXPECT_EQ(byCode["client.start"]["user"].toString(), "1") << "the member of the moment the record was made";
    EXPECT_EQ(byCode["login.end"]["user"].toString(), "2");
    EXPECT_EQ(byCode["client.start"]["ip"].toString(), "198.51.100.4") << "the waiting records got the address";
    EXPECT_EQ(byCode["login.end"]["ip"].toString(), "198.51.100.4");
    EXPECT_EQ(platform->recorder().count("echo"), 1);
}

TEST_F(RemoteLogTest, EnvironmentShortNameFollowsTheEnvironmentCode)
{
    struct Case { const char* description; const char* environmentName; const char* shortName; };
    const Case cases[] = {
        {"TIRN7 is mirt", "env_tirn7", "mirt"},
        {"QA is qa", "env_qa", "qa"},
        {"sandbox is sandbox", "env_sandbox", "sandbox"},
        {"a development name is dev", "Env_Live", "dev"},
        {"live is live", "env_live", "live"},
    };
    for (const Case& c : cases) {
        initEnvironment(c.environmentName);
        EXPECT_EQ(getEnvironmentName(), c.shortName) << c.description;
    }
    setEnvironmentCodeSource([] { return 3; });
    EXPECT_EQ(getEnvironmentName(), "sandbox") << "the shared user block's code wins once it can be read";
}

TEST_F(RemoteLogTest, RecordFromAWorkerThreadIsSentByTheGuiThread)
{
    std::thread worker([this] { log.sendLog("tovi.exception", QJsonObject{{"code", 50001}}); });
    worker.join();
    const QJsonObject record = nextRecord();
    EXPECT_EQ(record["action_code"].toString(), "tovi.exception");
    EXPECT_EQ(record["action_info"].toObject()["code"].toInt(), 50001);
}

TEST_F(RemoteLogTest, RecordsBeforeTheApplicationCanSendAreDropped)
{
    setApplicationNetworkProvider(nullptr);
    log.sendLog("client.start");
    QTest::qWait(300);
    EXPECT_EQ(platform->recorder().count("usagelog"), 0);
    EXPECT_EQ(platform->recorder().count("echo"), 0);
}

TEST_F(RemoteLogTest, AFailedAddressLookupSendsAnEmptyAddressNotAnErrorText)
{
    platform->fixtures().setState("answers", QJsonObject{{"/", QJsonObject{{"status", 500}, {"text", "x"}}}});
    log.sendLog("client.start");
    EXPECT_EQ(nextRecord()["ip"].toString(), "");
}
