#include "client/webapi/webapigame.h"

#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicommon.h"
#include "signedinfixture.h"
#include "textreceiver.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

class WebapiGameTest : public SignedInFixture
{
protected:
    WebapiGame& api = WebapiGame::Instance();
};

TEST_F(WebapiGameTest, EachWaitedOperationSendsItsRequestAndReturnsTheCode)
{
    struct Case {
        const char* name;
        std::function<int(QString&)> call;
        const char* channel;
        const char* method;
        const char* path;
        QMap<QString, QString> fields; // besides the access token
        int code;
    };
    const Case cases[] = {
        {"game list", [&](QString& r) { return api.getGameList(r); }, "game", "GET", "/game/v1.0/display/list", {}, 0},
        {"game information", [&](QString& r) { return api.getGameInfo("11", r); }, "game", "GET", "/game/v1.0",
         {{"game_no", "11"}}, 0},
        {"information of an unknown game", [&](QString& r) { return api.getGameInfo("12", r); }, "game", "GET",
         "/game/v1.0", {{"game_no", "12"}}, 404},
        {"cafe", [&](QString& r) { return api.getGameCafeInfo("11", r); }, "game", "POST", "/cafe/v1/CafeInfoByGame",
         {{"game_no", "11"}}, 0},
        {"play logs", [&](QString& r) { return api.getGameLogs("100001", r); }, "game", "GET",
         "/game/v1.0/member/100001/logs", {}, 0},
        {"play logs of another member", [&](QString& r) { return api.getGameLogs("100002", r); }, "game", "GET",
         "/game/v1.0/member/100002/logs", {}, 401},
        {"timeline", [&](QString& r) { return api.getTimeline("11", r); }, "game", "GET", "/community/v1.0/timeline/11",
         {{"page", "1"}, {"size", "15"}, {"type", "client"}}, 0},
        {"banner", [&](QString& r) { return api.getBanner("11", r); }, "game", "GET", "/game/v1.0/banner",
         {{"game_no", "11"}, {"type", "client"}}, 0},
        {"maintenance", [&](QString& r) { return api.getMaintenance("14", r); }, "game", "POST",
         "/v1.0/credentials/maintenance/application", {{"game_no", "14"}}, 0},
    };
    for (const Case& c : cases) {
        platform->recorder().clearAll();
        QString reply = "previous";
        EXPECT_EQ(c.call(reply), c.code) << c.name;
        EXPECT_TRUE(reply.startsWith('{')) << c.name << ": " << qPrintable(reply);
        const auto request = last(c.channel);
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.path, c.path) << c.name;
        EXPECT_EQ(field(request, "access_token"), WebapiCert::Instance().getAccessToken()) << c.name;
        for (auto it = c.fields.cbegin(); it != c.fields.cend(); ++it)
            EXPECT_EQ(field(request, it.key()), it.value()) << c.name << " " << qPrintable(it.key());
        if (QString(c.method) == "POST") {
            EXPECT_TRUE(request.query.isEmpty()) << c.name << ": a form, not a query";
        }
    }
}

TEST_F(WebapiGameTest, ReceiverAndSlotTogetherMakeTheCallAsynchronous)
{
    TextReceiver receiver;
    QString reply = "untouched";
    EXPECT_EQ(api.getGameInfo("11", reply, &receiver, "onResult"), 0);
    EXPECT_EQ(reply, "untouched");
    QSignalSpy received(&receiver, &TextReceiver::received);
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(getResultCode(receiver.results.first()), 0);
    EXPECT_TRUE(receiver.results.first().contains("\"game_name\":\"beta\""));

    // Either one alone runs the call synchronously.
    EXPECT_EQ(api.getGameCafeInfo("12", reply, &receiver, nullptr), 404);
    EXPECT_EQ(api.getMaintenance("12", reply, nullptr, "onResult"), 404);
    EXPECT_EQ(getResultCode(reply), 404);
}

TEST_F(WebapiGameTest, ARejectedTokenIsTheServersCode)
{
    WebapiCert::Instance().onLoginRes(
        R"({"result":"0","value":{"access_token":"forged.token.x","refresh_token":"r","expire_in":3600}})");
    QString reply;
    EXPECT_EQ(api.getGameList(reply), 401);
}

TEST_F(WebapiGameTest, AFailedTransferGivesMinusOneAndTheErrorText)
{
    platform->stop();
    QString reply;
    EXPECT_EQ(api.getGameList(reply), -1);
    EXPECT_FALSE(reply.isEmpty());
    EXPECT_FALSE(reply.startsWith('{'));
}

TEST_F(WebapiGameTest, PathPartsFromCallersAreCheckedBeforeAnythingIsSent)
{
    struct Case { const char* name; std::function<int(QString&)> call; };
    const Case cases[] = {
        {"member number with a slash", [&](QString& r) { return api.getGameLogs("1/../2", r); }},
        {"member number with letters", [&](QString& r) { return api.getGameLogs("12a", r); }},
        {"empty member number", [&](QString& r) { return api.getGameLogs("", r); }},
        {"timeline suffix climbing up", [&](QString& r) { return api.getTimeline("../../member/v1.0/", r); }},
        {"timeline suffix with a dot segment", [&](QString& r) { return api.getTimeline("11/./x", r); }},
    };
    for (const Case& c : cases) {
        platform->recorder().clearAll();
        QString reply;
        EXPECT_EQ(c.call(reply), -1) << c.name;
        EXPECT_EQ(platform->recorder().count("game"), 0) << c.name;
    }
    QString reply;
    EXPECT_EQ(api.getTimeline("11?page=9#x", reply), 0);
    EXPECT_EQ(last("game").path, "/community/v1.0/timeline/11?page=9#x") << "query characters stay in the path";
    EXPECT_EQ(field(last("game"), "page"), "1");
}

TEST_F(WebapiGameTest, PlayLogCarriesATicketThePlatformAccepts)
{
    platform->fixtures().setState("publicIp", "198.51.100.7");
    EXPECT_EQ(api.setGameLog("11", "42"), 0);
    const auto request = last("gamelog");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(field(request, "game_no"), "11");
    EXPECT_EQ(field(request, "play_time"), "42");
    EXPECT_EQ(field(request, "ip"), "198.51.100.7");
    const QString ts = field(request, "ts");
    EXPECT_NEAR(ts.toLongLong(), QDateTime::currentMSecsSinceEpoch(), 60000);
    EXPECT_EQ(field(request, "ticket"), WebapiGame::playLogTicket(ts));
    EXPECT_EQ(WebapiGame::playLogTicket(ts),
              QCryptographicHash::hash((serviceEnvironment().signatureText + ts).toUtf8(), QCryptographicHash::Md5)
                  .toHex());
    EXPECT_EQ(WebapiGame::playLogTicket("1"), WebapiGame::playLogTicket("1")) << "same ts, same ticket";
    EXPECT_EQ(api.setGameLog("11", "x"), 400) << "the platform's refusal comes back";
}

TEST_F(WebapiGameTest, PlayingStateIsPostedWithoutWaiting)
{
    EXPECT_EQ(api.sendGameStatus("100001", "Beta & Co", "11", true), 0);
    EXPECT_EQ(api.sendGameStatus("100001", "Beta & Co", "11", false), 0);
    ASSERT_TRUE(platform->recorder().waitFor("gamestatus", 2, 5000));
    QStringList states;
    for (const auto& request : platform->recorder().records("gamestatus")) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(field(request, "user"), "100001");
        EXPECT_EQ(field(request, "game_title"), "Beta & Co");
        EXPECT_EQ(field(request, "server"), serviceEnvironment().messengerHost);
        EXPECT_EQ(field(request, "version"), "1.0");
        states << field(request, "game_status");
    }
    states.sort();
    EXPECT_EQ(states, (QStringList{"0", "1"}));
}

TEST_F(WebapiGameTest, VersionListHoldsOnlyNumbers)
{
    struct Case { const char* name; QMap<QString, QString> versions; const char* text; };
    const Case cases[] = {
        {"no games", {}, ""},
        {"games listed in key order, versions unquoted", {{"14", "0"}, {"11", "3"}}, R"([{"11":3},{"14":0}])"},
        {"an empty version is left out", {{"11", ""}, {"14", "2"}}, R"([{"14":2}])"},
        {"a version that is no number never reaches the text", {{"11", "3},{\"x\":1"}}, ""},
        {"a code that is no number is left out", {{"a\"b", "3"}, {"", "1"}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebapiGame::versionListText(c.versions), c.text) << c.name;
}

TEST_F(WebapiGameTest, AllVersionsReachTheReceiverAndNothingIsSentWithoutGames)
{
    TextReceiver receiver;
    QSignalSpy received(&receiver, &TextReceiver::received);
    EXPECT_EQ(api.getAllVersions({{"11", ""}}, &receiver, "onResult"), 0);
    EXPECT_EQ(api.getAllVersions({{"11", "3"}, {"14", "0"}}, &receiver, "onResult"), 0);
    ASSERT_TRUE(received.wait(5000));
    QTest::qWait(200);
    EXPECT_EQ(receiver.results.size(), 1) << "the call without versions never answers";
    const QJsonObject live = QJsonDocument::fromJson(receiver.results.first().toUtf8()).object().value("value").toObject();
    EXPECT_EQ(live, (QJsonObject{{"11", 4}, {"14", 2}}));
    const auto request = last("game");
    EXPECT_EQ(request.path, "/apiv1/get_all_versions");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(field(request, "versions"), R"([{"11":3},{"14":0}])");
    EXPECT_FALSE(request.form.contains("access_token"));
}

TEST_F(WebapiGameTest, LiveVersionAsksThePatchApi)
{
    platform->fixtures().setState("patchLive", QJsonObject{{"10008", "4"}});
    std::string reply;
    EXPECT_EQ(api.getLiveVersion("10008", "", reply), 0);
    const QJsonObject value = QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object().value("value").toObject();
    EXPECT_EQ(value.value("live_version").toVariant().toInt(), 4);
    const auto request = last("patch");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/apiv1/get_live_version");
    EXPECT_EQ(field(request, "service_code"), "10008");
    EXPECT_EQ(field(request, "local_version"), "0") << "an empty local version is sent as 0";
    EXPECT_FALSE(request.form.contains("access_token"));

    EXPECT_EQ(api.getLiveVersion("10008", "3", reply), 0);
    EXPECT_EQ(field(last("patch"), "local_version"), "3");
    EXPECT_NE(api.getLiveVersion("77777", "3", reply), 0) << "an unknown service";
}

} // namespace
