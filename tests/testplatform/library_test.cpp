#include "httpfetch.h"
#include "platformfixture.h"

#include "testplatform/platformsecrets.h"
#include "testplatform/tokenstore.h"

#include "platform/os/secretsettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace testplatform::test {
namespace {

int code(const QJsonObject& reply)
{
    return reply.value("result").toString("-1").toInt();
}

// Member, game and memo requests of a signed-in member; the token comes from the platform's
// own store, as a sign-in would issue it.
class LibraryTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        useFixtures("library");
        alice = TokenStore(platform->fixtures()).issue(100001, "launcher", 3600).accessToken;
        bob = TokenStore(platform->fixtures()).issue(100002, "launcher", 3600).accessToken;
    }

    QJsonObject memo(const char* path, bool post, const QJsonObject& parameters) const
    {
        const Fields fields{{"value", QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))}};
        return post ? postForm(http(path), fields) : getQuery(http(path), fields);
    }

    QString alice;
    QString bob;
};

TEST_F(LibraryTest, EveryFamilyRefusesAMissingOrForeignToken)
{
    const struct
    {
        const char* name;
        QJsonObject reply;
    } cases[] = {
        {"member information", getQuery(https("/member/v1.0/"), {{"access_token", "forged.token.x"}}, platform->caFile())},
        {"game information", getQuery(http("/game/v1.0"), {{"game_no", "11"}})},
        {"memo count", memo("/memo/v2.0/get_count", false, {{"access_token", "x"}, {"tg_id", "100001"}})},
        {"memo count of another member",
         memo("/memo/v2.0/get_count", false, {{"access_token", bob}, {"tg_id", "100001"}, {"memo_types", QJsonArray{1}}})},
        {"play logs of another member", getQuery(https("/game/v1.0/member/100001/logs"), {{"access_token", bob}},
                                                 platform->caFile())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code(c.reply), 401) << c.name;
}

TEST_F(LibraryTest, MemberProfilesAndInformation)
{
    const QJsonObject profile = getQuery(https("/member/v1.0/100002"),
                                         {{"access_token", alice}, {"ip", ""}, {"member_no", "100002"},
                                          {"properties", R"(["nickname","jid","member_no","profile_img"])"}},
                                         platform->caFile());
    ASSERT_EQ(code(profile), 0);
    EXPECT_EQ(profile.value("value").toObject().value("nickname").toString(), "Bob");
    EXPECT_EQ(code(getQuery(https("/member/v1.0/999"), {{"access_token", alice}}, platform->caFile())), 501);

    const QJsonObject list = getQuery(https("/member/v1.0/list"),
                                      {{"access_token", alice}, {"member_nos", "[100002,999,100001]"}},
                                      platform->caFile());
    ASSERT_EQ(code(list), 0);
    const QJsonArray members = list.value("value").toArray();
    ASSERT_EQ(members.size(), 2) << "unknown members are left out";
    EXPECT_EQ(members[0].toObject().value("member_no").toDouble(), 100002);

    const QJsonObject info = getQuery(https("/member/v1.0/"), {{"access_token", alice}}, platform->caFile());
    ASSERT_EQ(code(info), 0);
    EXPECT_EQ(info.value("value").toObject().value("user_id").toString(), "alice");
    EXPECT_EQ(info.value("value").toObject().value("provider_cd").toString(), "QUARN");

    EXPECT_EQ(code(postForm(https("/member/v1.0/language_cd"), {{"access_token", alice}, {"language_cd", "EN"}, {"ip", ""}},
                            platform->caFile())),
              0);
    EXPECT_EQ(getQuery(https("/member/v1.0/"), {{"access_token", alice}}, platform->caFile())
                  .value("value").toObject().value("language_cd").toString(),
              "EN");
}

TEST_F(LibraryTest, BlocksTermsAndFreeGames)
{
    const QJsonObject blocks =
        getQuery(https("/member/v1.0/blockinfos"), {{"access_token", alice}, {"game_no", "14"}}, platform->caFile());
    ASSERT_EQ(code(blocks), 0);
    ASSERT_EQ(blocks.value("value").toArray().size(), 1);
    EXPECT_EQ(blocks.value("value").toArray()[0].toObject().value("block_status_cd").toString(), "RESTRICT_GAME");
    EXPECT_TRUE(getQuery(https("/member/v1.0/blockinfos"), {{"access_token", alice}, {"game_no", "11"}}, platform->caFile())
                    .value("value").toArray().isEmpty());

    const Fields terms{{"terms_nm", "PX_HVNHVM3RD_1.0.0"}, {"access_token", alice}, {"game_no", "11"}, {"ip ", ""}};
    EXPECT_EQ(postForm(https("/v1.0/terms/game"), terms, platform->caFile()).value("value"), QJsonValue(false));
    EXPECT_EQ(postForm(https("/v1.0/terms/game/agreement"), terms, platform->caFile()).value("value"), QJsonValue(true));
    EXPECT_EQ(postForm(https("/v1.0/terms/game"), terms, platform->caFile()).value("value"), QJsonValue(true));

    EXPECT_EQ(code(postForm(http("/game/billing/buy/game/free"), {{"access_token", alice}, {"game_no", "11"}})), 521)
        << "a paid game cannot be bought as free";
    EXPECT_EQ(code(postForm(http("/game/billing/buy/game/free"), {{"access_token", alice}, {"game_no", "8"}})), 0);
    const QJsonArray library =
        getQuery(https("/game/v1.0/display/list"), {{"access_token", alice}}, platform->caFile()).value("value").toArray();
    EXPECT_EQ(library.size(), 3) << "the free game joined the library";
}

TEST_F(LibraryTest, GameListInformationAndPages)
{
    const QJsonObject list = getQuery(https("/game/v1.0/display/list"), {{"access_token", alice}}, platform->caFile());
    ASSERT_EQ(code(list), 0);
    ASSERT_EQ(list.value("value").toArray().size(), 2);
    EXPECT_EQ(list.value("value").toArray()[0].toObject().value("grade").toArray().size(), 2);

    const QJsonObject info = getQuery(http("/game/v1.0"), {{"access_token", alice}, {"game_no", "11"}});
    ASSERT_EQ(code(info), 0);
    EXPECT_EQ(info.value("value").toObject().value("game_name").toString(), "Duskhammer");
    EXPECT_EQ(info.value("value").toObject().value("purchase_game_yn"), QJsonValue(true));
    EXPECT_EQ(getQuery(http("/game/v1.0"), {{"access_token", alice}, {"game_no", "8"}})
                  .value("value").toObject().value("purchase_game_yn"),
              QJsonValue(false));
    EXPECT_EQ(code(getQuery(http("/game/v1.0"), {{"access_token", alice}, {"game_no", "77"}})), 404);

    EXPECT_EQ(postForm(https("/cafe/v1/CafeInfoByGame"), {{"access_token", alice}, {"game_no", "11"}}, platform->caFile())
                  .value("context").toObject().value("cafe_url").toString(),
              "http://127.0.0.1/cafe/11");
    EXPECT_EQ(getQuery(http("/game/v1.0/banner"), {{"access_token", alice}, {"game_no", "11"}, {"type", "client"}})
                  .value("value").toArray().size(),
              1);
    EXPECT_EQ(getQuery(https("/community/v1.0/timeline/11"), {{"access_token", alice}, {"page", "1"}, {"size", "15"}},
                       platform->caFile())
                  .value("value").toArray().size(),
              1);

    const auto maintenance = [this](const char* game) {
        return postForm(https("/v1.0/credentials/maintenance/application"), {{"access_token", alice}, {"game_no", game}},
                        platform->caFile())
            .value("value").toObject().value("maintenance_info").toArray();
    };
    EXPECT_TRUE(maintenance("11").isEmpty());
    EXPECT_EQ(maintenance("14").size(), 1);
    platform->fixtures().setState("maintenance", QJsonObject{{"11", QJsonArray{QJsonObject{{"msg", "now"}}}}});
    EXPECT_EQ(maintenance("11").size(), 1) << "the overlay switches a game into maintenance";

    const QJsonObject versions =
        postForm(http("/apiv1/get_all_versions"), {{"versions", R"([{"11":3},{"14":0}])"}});
    EXPECT_EQ(versions.value("value").toObject().value("11").toInt(), 4);
    EXPECT_EQ(versions.value("value").toObject().value("14").toInt(), 2);
}

TEST_F(LibraryTest, GameLogNeedsItsTicketAndAddsPlayTime)
{
    const QString ts = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString ticket = QString::fromLatin1(
        QCryptographicHash::hash((SecretSettings::common("signatureText") + ts).toUtf8(), QCryptographicHash::Md5).toHex());
    const auto log = [this, &ts](const QString& t) {
        return code(postForm(http("/game/setgamelog"), {{"access_token", alice}, {"ts", ts}, {"ticket", t},
                                                         {"ip", ""}, {"game_no", "11"}, {"play_time", "30"}}));
    };
    EXPECT_EQ(log("0123456789abcdef0123456789abcdef"), 403);
    EXPECT_EQ(log(ticket), 0);
    EXPECT_EQ(platform->recorder().records("gamelog").size(), 2);

    const QJsonArray logs =
        getQuery(https("/game/v1.0/member/100001/logs"), {{"access_token", alice}}, platform->caFile()).value("value").toArray();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].toObject().value("play_time").toDouble(), 150);

    EXPECT_EQ(code(postForm(https("/msg/v1.0/user/game"), {{"user", "100001"}, {"game_no", "11"}, {"game_status", "1"},
                                                           {"access_token", alice}, {"version", "1.0"}},
                            platform->caFile())),
              0);
    EXPECT_EQ(platform->recorder().records("gamestatus").value(0).form.value("game_status"), "1");
}

TEST_F(LibraryTest, MemoCountsPagesAndReadFlags)
{
    const QJsonObject kinds{{"access_token", alice}, {"encrypt_type", 1}, {"tg_id", "100001"},
                            {"memo_types", QJsonArray{1, 6, 16}}};
    const QJsonObject count = memo("/memo/v2.0/get_count", false, kinds);
    ASSERT_EQ(code(count), 0);
    EXPECT_EQ(count.value("count").toInt(), 2) << "only the member's memos of the asked kinds";
    EXPECT_EQ(count.value("count_new").toInt(), 1);

    QJsonObject pageRequest = kinds;
    pageRequest.insert("start_idx", 0);
    pageRequest.insert("rows", 1);
    const QJsonObject page = memo("/memo/v2.0/get", false, pageRequest);
    ASSERT_EQ(code(page), 0);
    EXPECT_EQ(page.value("result"), QJsonValue("0")) << "result as text, as the sender list reads it";
    EXPECT_EQ(page.value("len").toInt(), 2);
    ASSERT_EQ(page.value("value").toArray().size(), 1);
    EXPECT_EQ(page.value("value").toArray()[0].toObject().value("memo_sq").toInt(), 2) << "newest first";

    EXPECT_EQ(code(memo("/memo/v2.0/update_read", true, {{"access_token", alice}, {"encrypt_type", 1}, {"memo_sq", "1"}})), 0);
    EXPECT_EQ(memo("/memo/v2.0/get_count", false, kinds).value("count_new").toInt(), 0);
    EXPECT_EQ(code(memo("/memo/v2.0/update_read", true, {{"access_token", alice}, {"memo_sq", "4"}})), 404)
        << "another member's memo";

    const QJsonObject messages{{"access_token", alice}, {"encrypt_type", 1}, {"tg_id", "100001"}, {"memo_types", QJsonArray{2}}};
    EXPECT_EQ(memo("/memo/v2.0/get_count", false, messages).value("count_new").toInt(), 1);
    EXPECT_EQ(code(memo("/memo/v2.0/update_read_all", true, messages)), 0);
    EXPECT_EQ(memo("/memo/v2.0/get_count", false, messages).value("count_new").toInt(), 0);
    EXPECT_EQ(memo("/memo/v2.0/get_count", false, {{"access_token", bob}, {"tg_id", "100002"}, {"memo_types", QJsonArray{1}}})
                  .value("count_new").toInt(),
              1)
        << "reading all touches only the member's own memos";
}

} // namespace
} // namespace testplatform::test

namespace testplatform::test {
namespace {

// The folder the demo run serves: the demo account signs in and sees its library and memos.
TEST(DemoFolder, DemoAccountSignsInAndHasALibrary)
{
    TestPlatform::Options options;
    options.fixturesDir = QStringLiteral(TESTPLATFORM_DEMO_DIR);
    TestPlatform platform(options);
    ASSERT_TRUE(platform.start());
    const QJsonObject signIn = postForm(
        platform.httpsOrigin() + "/v1.0/credentials/authorization",
        {{"user_id", "demo"},
         {"user_pwd", PlatformSecrets(platform.fixtures()).sealPassword("demo")},
         {"application_key", SecretSettings::value(SecretSettings::Environment::Live, "launcherAppKey")},
         {"application_secret", SecretSettings::value(SecretSettings::Environment::Live, "launcherAppSecret")},
         {"force_login", "true"}},
        platform.caFile());
    ASSERT_EQ(code(signIn), 0);
    const QString token = signIn.value("value").toObject().value("access_token").toString();
    EXPECT_EQ(getQuery(platform.httpsOrigin() + "/game/v1.0/display/list", {{"access_token", token}}, platform.caFile())
                  .value("value").toArray().size(),
              2);
    const QJsonObject count{{"access_token", token}, {"tg_id", "1000001"}, {"memo_types", QJsonArray{1, 6, 16}}};
    EXPECT_EQ(getQuery(platform.httpOrigin() + "/memo/v2.0/get_count",
                       {{"value", QString::fromUtf8(QJsonDocument(count).toJson(QJsonDocument::Compact))}})
                  .value("count").toInt(),
              3);
}

} // namespace
} // namespace testplatform::test

namespace testplatform::test {
namespace {

TEST_F(LibraryTest, CataloguePicturesAreServedFromTheImagesFolderOnly)
{
    const QByteArray png("\x89PNG\r\n\x1a\nfake", 12);
    QDir().mkpath(fixturesDir() + "/images");
    QFile file(fixturesDir() + "/images/cover_11.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QFile outside(fixturesDir() + "/accounts-copy.png");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret");
    outside.close();
    const struct { const char* path; int status; } cases[] = {
        {"/img/cover_11.png", 200},
        {"/img/cover_99.png", 404},
        {"/img/..%2Faccounts-copy.png", 404},
        {"/img/cover_11.jpg", 404},
    };
    for (const auto& c : cases) {
        const FetchResult reply = fetch("GET", http(c.path));
        EXPECT_EQ(reply.status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(reply.body, png) << c.path;
        }
    }
}

} // namespace
} // namespace testplatform::test
