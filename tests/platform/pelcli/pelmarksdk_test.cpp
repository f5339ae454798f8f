#include "platform/pelcli/eventhandler.h"
#include "platform/pelcli/pelmarksdk.h"
#include "testplatform/testplatform.h"

#include "tempenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Keeps every callback as "name code json", in the order the SDK made them.
class Recording : public EventHandler
{
public:
    void onStarted(int code, const char* json) override { add("started", code, json); }
    void onLobbyList(int code, const char* json, int) override { add("list", code, json); }
    void onCreateLobby(int code, const char* json, int) override { add("create", code, json); }
    void onJoinLobby(int code, const char* json, int) override { add("join", code, json); }
    void onGetLobbyData(int code, const char* json, int) override { add("getdata", code, json); }
    void onSetLobbyData(int code, const char* json, int) override { add("setdata", code, json); }
    void onLobbyInfo(const char* json, int) override { add("info", 0, json); }
    void onLobbyUsers(const char* json, int) override { add("users", 0, json); }

    bool waitFor(size_t count, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return calls.size() >= count; });
    }

    std::vector<std::pair<std::string, QJsonObject>> snapshot()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }

private:
    void add(const char* name, int code, const char* json)
    {
        QJsonObject object = QJsonDocument::fromJson(QByteArray(json)).object();
        object.insert("_code", code);
        {
            std::lock_guard<std::mutex> guard(lock);
            calls.emplace_back(name, object);
        }
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<std::string, QJsonObject>> calls;
};

class PelmarkSdkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::TestPlatform::Options options;
        options.fixturesDir = fixtures.path();
        platform = std::make_unique<testplatform::TestPlatform>(options);
        ASSERT_TRUE(platform->start());
        env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    }

    quarn::test::TempEnv env;
    QTemporaryDir fixtures;
    std::unique_ptr<testplatform::TestPlatform> platform;
};

} // namespace

TEST_F(PelmarkSdkTest, ASessionCreatesAndShowsALobbyOverVerifiedTls)
{
    Recording handler;
    PelmarkSdk sdk;
    ASSERT_TRUE(sdk.init(&handler, 11, 100001, "kim", "127.0.0.1", "US", true));
    ASSERT_TRUE(sdk.start("127.0.0.1", platform->httpsPort(), true));
    ASSERT_TRUE(handler.waitFor(1));
    EXPECT_EQ(handler.snapshot().at(0).first, "started");
    EXPECT_EQ(handler.snapshot().at(0).second.value("_code").toInt(), 0);

    EXPECT_EQ(sdk.create_lobby(1, 8), 0);
    ASSERT_TRUE(handler.waitFor(4));
    auto calls = handler.snapshot();
    EXPECT_EQ(calls.at(1).first, "create");
    EXPECT_EQ(calls.at(2).first, "info");
    EXPECT_EQ(calls.at(2).second.value("max_user_count").toInt(), 8);
    EXPECT_EQ(calls.at(3).first, "users");
    EXPECT_EQ(calls.at(3).second.value("user_list").toArray().first().toObject().value("user_id").toString(), "kim");

    const int lobby = calls.at(1).second.value("lobby_no").toInt();
    sdk.get_lobbydata(lobby, "map");
    sdk.set_lobbydata(lobby, "map", "dust");
    sdk.get_lobbydata(lobby, "map");
    sdk.request_lobby_list();
    ASSERT_TRUE(handler.waitFor(10));
    calls = handler.snapshot();
    EXPECT_EQ(calls.at(4).first, "getdata");
    EXPECT_NE(calls.at(4).second.value("_code").toInt(), 0) << "a missing key is a failure of the service";
    EXPECT_EQ(calls.at(5).first, "setdata");
    EXPECT_EQ(calls.at(8).first, "getdata");
    EXPECT_EQ(calls.at(8).second.value("value").toString(), "dust");
    EXPECT_EQ(calls.at(9).first, "list");
    EXPECT_EQ(calls.at(9).second.value("lobby_list").toArray().size(), 1);

    sdk.end();
    EXPECT_EQ(sdk.request_lobby_list(), -1) << "an ended session takes no request";
}

TEST_F(PelmarkSdkTest, AnUntrustedServiceIsNeverTalkedTo)
{
    env.setEnv("HVZU_CA_FILE", QByteArray());
    Recording handler;
    PelmarkSdk sdk;
    ASSERT_TRUE(sdk.init(&handler, 11, 100001, "kim", "", "US", true));
    ASSERT_TRUE(sdk.start("127.0.0.1", platform->httpsPort(), true));
    ASSERT_TRUE(handler.waitFor(1, 15000));
    EXPECT_EQ(handler.snapshot().at(0).second.value("_code").toInt(), -1) << "the certificate is not trusted";
    EXPECT_EQ(platform->recorder().count("lobby"), 0);
}

TEST_F(PelmarkSdkTest, RefusesStartsThatCannotWork)
{
    Recording handler;
    PelmarkSdk sdk;
    EXPECT_FALSE(sdk.start("127.0.0.1", 1, true)) << "no start before init";
    EXPECT_FALSE(sdk.init(nullptr, 1, 1, "", "", "", true));
    ASSERT_TRUE(sdk.init(&handler, 1, 1, "", "", "", true));
    EXPECT_FALSE(sdk.start("", 1, true));
    EXPECT_FALSE(sdk.start("127.0.0.1", 0, true));
    EXPECT_EQ(sdk.request_lobby_list(), -1);
}
