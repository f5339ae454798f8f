#include "client/webapi/webapiuserinfo.h"

#include "client/records/userinfo.h"
#include "client/webapi/serviceenvironment.h"
#include "signedinfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>

namespace {

// The profile cache lives as long as the process, so each test asks about members of its own.
class WebapiUserinfoTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
            {"user_id": "kim", "member_no": 100001, "nickname": "Kim", "country_cd": "KR", "jid": "100001@talk",
             "birth_dt": 946684800000, "person_verify_yn": "Y", "games": [14],
             "blocks": [{"game_no": 14, "block_status_cd": "RESTRICT_GAME"}, {"game_no": 11}]},
            {"member_no": 200001, "nickname": "Lee", "profile_img": "http://img/lee.png"},
            {"member_no": 200003, "nickname": ""},
            {"member_no": 200004, "nickname": "Choi"},
            {"member_no": 200005, "nickname": "Jung"},
            {"member_no": 200009, "nickname": "Han"}]})")
                                          .object());
    }

    int memberRequests() const { return platform->recorder().count("member"); }

    WebapiUserinfo& api = WebapiUserinfo::Instance();
};

TEST_F(WebapiUserinfoTest, AProfileIsAskedOnceForTheMessengerIdAndTheBareNumber)
{
    QString nickname;
    QString picture;
    EXPECT_EQ(api.getMemberProfile("200001@talk.example", nickname, picture), 0);
    EXPECT_EQ(nickname, "Lee");
    EXPECT_EQ(picture, "http://img/lee.png");
    const auto request = last("member");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/member/v1.0/200001");
    EXPECT_EQ(field(request, "member_no"), "200001");
    EXPECT_EQ(field(request, "properties"), R"(["nickname","jid","member_no","profile_img"])");
    EXPECT_TRUE(request.query.contains("ip"));

    nickname.clear();
    EXPECT_EQ(api.getMemberProfile("200001", nickname, picture), 0);
    EXPECT_EQ(nickname, "Lee");
    EXPECT_EQ(memberRequests(), 1);
}

TEST_F(WebapiUserinfoTest, ProfileRepliesAndWhatTheCacheKeeps)
{
    struct Case { const char* name; const char* id; int code; QString nickname; bool cached; };
    const Case cases[] = {
        {"an unknown member reads as the placeholder", "200002", 0, WebapiUserinfo::unknownUserName(), true},
        {"an empty nickname reads as Unknown User", "200003", 0, WebapiUserinfo::unknownUserName(), true},
        {"a key that is no member number is never sent", "../list", -1, QString(), false},
        {"letters are no member number", "abc@talk", -1, QString(), false},
    };
    for (const Case& c : cases) {
        platform->recorder().clearAll();
        QString nickname = "old";
        QString picture = "old";
        EXPECT_EQ(api.getMemberProfile(c.id, nickname, picture), c.code) << c.name;
        EXPECT_EQ(nickname, c.nickname) << c.name;
        EXPECT_EQ(api.cachedProfile(WebapiUserinfo::memberKey(c.id), nullptr, nullptr), c.cached) << c.name;
        if (c.code < 0) {
            EXPECT_EQ(memberRequests(), 0) << c.name;
        }
    }
    QString picture;
    api.cachedProfile("200002", nullptr, &picture);
    EXPECT_EQ(picture, WebapiUserinfo::kDefaultProfileImage);
}

TEST_F(WebapiUserinfoTest, AReplyWithoutNicknameIsNotKept)
{
    answer("/member/v1.0/200006", QJsonObject{{"result", "0"}, {"value", QJsonObject{{"profile_img", "p"}}}});
    QString nickname;
    QString picture;
    EXPECT_EQ(api.getMemberProfile("200006", nickname, picture), 0);
    EXPECT_TRUE(nickname.isEmpty());
    EXPECT_EQ(picture, "p");
    EXPECT_FALSE(api.cachedProfile("200006", nullptr, nullptr)) << "the next call asks again";
}

TEST(WebapiUserinfoParseTest, ProfileReplyRules)
{
    struct Case { const char* name; const char* reply; int code; QString nickname; QString picture; };
    const QString unknown = WebapiUserinfo::unknownUserName();
    const Case cases[] = {
        {"transport failure", "Host member.example not found", -10, "", ""},
        {"not JSON", "<html>", -1, "", ""},
        {"no result", R"({"value":{}})", -1, "", ""},
        {"null nickname", R"({"result":"0","value":{"nickname":null,"profile_img":"p"}})", 0, unknown, "p"},
        {"unknown member", R"({"result":"501"})", 0, unknown, WebapiUserinfo::kDefaultProfileImage},
        {"another refusal", R"({"result":"401","value":{"nickname":"x"}})", 401, "", ""},
        {"a refusal as number", R"({"result":401})", 401, "", ""},
    };
    for (const Case& c : cases) {
        QString nickname = "old";
        QString picture = "old";
        EXPECT_EQ(WebapiUserinfo::parseMemberProfile(c.reply, nickname, picture), c.code) << c.name;
        EXPECT_EQ(nickname, c.nickname) << c.name;
        EXPECT_EQ(picture, c.picture) << c.name;
    }
}

TEST_F(WebapiUserinfoTest, AListAsksEachMissingMemberOnceAsNumbers)
{
    QString seeded;
    ASSERT_TRUE(api.cachedProfile("0", &seeded, nullptr));
    EXPECT_EQ(api.getMemberProfileList({"200004@talk", "200007", "200004", "x1", "0"}), 0);
    ASSERT_EQ(memberRequests(), 1);
    const auto request = last("member");
    EXPECT_EQ(request.path, "/member/v1.0/list");
    EXPECT_EQ(field(request, "member_nos"), "[200004,200007]");
    EXPECT_EQ(field(request, "properties"), R"(["nickname","member_no","profile_img"])");
    QString nickname;
    ASSERT_TRUE(api.cachedProfile("200004", &nickname, nullptr));
    EXPECT_EQ(nickname, "Choi");
    ASSERT_TRUE(api.cachedProfile("200007", &nickname, nullptr));
    EXPECT_EQ(nickname, WebapiUserinfo::unknownUserName()) << "a member missing from the reply keeps the placeholder";

    EXPECT_EQ(api.getMemberProfileList({"200004", "200007@talk"}), 0);
    EXPECT_EQ(api.getMemberProfileList({}), 0);
    EXPECT_EQ(memberRequests(), 1) << "nothing left to ask";
}

TEST_F(WebapiUserinfoTest, AFailedListLeavesThePlaceholders)
{
    answer("/member/v1.0/list", QJsonObject{{"result", "500"}});
    EXPECT_EQ(api.getMemberProfileList({"200005"}), 500);
    QString nickname;
    ASSERT_TRUE(api.cachedProfile("200005", &nickname, nullptr));
    EXPECT_EQ(nickname, WebapiUserinfo::unknownUserName());
}

TEST_F(WebapiUserinfoTest, AListAskedOnALoaderThreadFillsTheCacheTheGuiReads)
{
    int code = -99;
    const std::unique_ptr<QThread> loader(
        QThread::create([this, &code] { code = api.getMemberProfileList({"200009@talk"}); }));
    QSignalSpy finished(loader.get(), &QThread::finished);
    loader->start();
    ASSERT_TRUE(finished.wait(10000));
    loader->wait();
    EXPECT_EQ(code, 0) << "the token read across threads was the session's";
    QString nickname;
    ASSERT_TRUE(api.cachedProfile("200009", &nickname, nullptr));
    EXPECT_EQ(nickname, "Han");
}

TEST_F(WebapiUserinfoTest, MemberInformationFillsTheUserRecord)
{
    std::string reply;
    EXPECT_EQ(api.getMemberInfo(reply), 0);
    const QString properties = field(last("member"), "properties");
    EXPECT_EQ(properties.count("\"profile_img\""), 2);
    EXPECT_TRUE(properties.startsWith("[\n    \"user_id\",\n    \"reg_dt\",\n"));
    EXPECT_TRUE(properties.endsWith("    \"withdraw_request_dt\",\n    \"member_no\",\n    \"nickname\"\n]\n"));
    HvType::UserInfo user;
    EXPECT_EQ(user.parseMemberInfo(reply, true), 0);
    EXPECT_EQ(user.memberInfo().member_no, 100001);
    EXPECT_EQ(user.getJid(), "100001@talk");
    EXPECT_EQ(user.getNickname(), "Kim") << "a refresh keeps the nickname";
    EXPECT_EQ(user.providerCode(), "QUARN");
}

TEST_F(WebapiUserinfoTest, LanguageBlockInfoAndFreeGames)
{
    EXPECT_EQ(api.setLanguageCode("ko"), 0);
    EXPECT_EQ(last("member").method, "POST");
    EXPECT_EQ(field(last("member"), "language_cd"), "KO");

    QString reply;
    EXPECT_EQ(api.getBlockInfo("14", reply), 0);
    EXPECT_EQ(field(last("member"), "game_no"), "14");
    EXPECT_EQ(QJsonDocument::fromJson(reply.toUtf8()).object().value("value").toArray().size(), 1);

    EXPECT_EQ(api.buyFreeGame("8"), 0);
    EXPECT_EQ(last("member").path, "/game/billing/buy/game/free");
    EXPECT_NE(api.buyFreeGame("11"), 0) << "a game that is not free";
}

TEST_F(WebapiUserinfoTest, GameTermsAgreementRoundTrip)
{
    EXPECT_EQ(api.requestGameTerms("14", true), 0);
    const auto request = last("member");
    EXPECT_EQ(request.path, "/v1.0/terms/game");
    EXPECT_EQ(field(request, "terms_nm"), "PX_HVNHVM3RD_1.0.0");
    EXPECT_TRUE(request.form.contains("ip ")) << "the address field keeps its trailing blank";
    EXPECT_EQ(api.requestGameTerms("14", false), 1);
    EXPECT_EQ(last("member").path, "/v1.0/terms/game/agreement");
    EXPECT_EQ(api.requestGameTerms("14", true), 1);
}

TEST_F(WebapiUserinfoTest, OnlyAPlainTrueIsAgreement)
{
    struct Case { const char* name; QJsonObject reply; int result; int serverCode; };
    const Case cases[] = {
        {"true", {{"result", "0"}, {"value", true}}, 1, 0},
        {"the text true", {{"result", "0"}, {"value", "true"}}, 0, 0},
        {"no value", {{"result", "0"}}, 0, 0},
        {"a refusal with code 1 is no agreement", {{"result", "1"}, {"value", true}}, -1, 1},
        {"a refusal as number is no agreement", {{"result", 1}, {"value", true}}, -1, 1},
        {"no result", {{"value", true}}, -1, 0},
    };
    for (const Case& c : cases) {
        answer("/v1.0/terms/game", c.reply);
        int serverCode = 0;
        EXPECT_EQ(api.requestGameTerms("14", true, &serverCode), c.result) << c.name;
        EXPECT_EQ(serverCode, c.serverCode) << c.name;
    }
    ServiceEnvironment environment = serviceEnvironment();
    environment.authBaseUrl = "https://no-such-host.invalid";
    installServiceEnvironment(environment);
    EXPECT_EQ(api.requestGameTerms("14", true), -10);
}

TEST(WebapiUserinfoParseTest, CountryCodeOfTheSignInReply)
{
    struct Case { const char* name; const char* reply; const char* country; };
    const Case cases[] = {
        {"member country", R"({"result":"0","value":{"member":{"country_cd":"KR"}}})", "KR"},
        {"numeric result", R"({"result":0,"value":{"member":{"country_cd":"US"}}})", "US"},
        {"a refusal", R"({"result":"910","value":{"member":{"country_cd":"KR"}}})", ""},
        {"no member", R"({"result":"0","value":{"country_cd":"KR"}})", ""},
        {"not JSON", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getCountryCode(c.reply), c.country) << c.name;
}

} // namespace
