#include "webapilibs/account/ccontroller_quill.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

using quarn::test::WebApiTestBed;

namespace {

const QString kLogin = "/v1.0/credentials/authorization";
const QString kApplication = "/v1.0/credentials/authorization/application";
const QString kRenew = "/v1.0/common/renew";
const QString kExpire = "/v1.0/common/expire";

class AccountControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        controller = std::make_unique<CController_Quill>(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret,
                                                         WebApiTestBed::kPasswordKey, bed.https() + "/v1.0",
                                                         [this] { return now; });
    }

    static std::string sealed(const std::string& password)
    {
        return EncryptAES(password, WebApiTestBed::kPasswordKey);
    }

    int signIn(const std::string& userId, std::string& answer, bool force = true)
    {
        return controller->Authorize(userId, sealed(userId == "alice" ? "a&b=c+d%e wörd" : "secret"), "10.2.2.2",
                                     answer, force);
    }

    struct Tokens
    {
        std::string access;
        std::string refresh;
        int lifetime = 0;
        bool renewed = false;
    };
    Tokens tokens()
    {
        Tokens t;
        t.renewed = controller->GetToken(t.access, t.refresh, t.lifetime);
        return t;
    }

    void answerOnce(const QString& path, const QJsonObject& reply, int times)
    {
        QJsonObject answers = bed.platform().fixtures().state("answers").toObject();
        QJsonObject counted = reply;
        counted.insert("times", times);
        answers.insert(path, counted);
        bed.platform().fixtures().setState("answers", answers);
    }

    static QJsonObject json(const QJsonObject& body) { return QJsonObject{{"json", body}}; }

    WebApiTestBed bed;
    int64_t now = 1'000'000;
    std::unique_ptr<CController_Quill> controller;
};

TEST_F(AccountControllerTest, SignInSendsItsPairsAndKeepsTheTokens)
{
    std::string answer;
    ASSERT_EQ(signIn("alice", answer, false), 0) << answer;
    const auto sent = bed.records("auth").last();
    EXPECT_EQ(sent.path, kLogin);
    EXPECT_EQ(WebApiTestBed::formNames(sent.body),
              (QStringList{"application_key", "application_secret", "force_login", "ip", "properties", "user_id",
                           "user_pwd"}));
    EXPECT_EQ(sent.form.value("force_login"), "false");
    EXPECT_EQ(sent.form.value("properties"),
              R"(["user_id","reg_dt","birth_dt","login_cnt","last_login_dt","jid","profile_img","email_verify_yn",)"
              R"("person_verify_yn","parent_verify_yn","country_cd","language_cd","withdraw_request_dt"])");
    const Tokens t = tokens();
    EXPECT_FALSE(t.access.empty());
    EXPECT_FALSE(t.refresh.empty());
    EXPECT_FALSE(t.renewed);
    EXPECT_EQ(controller->jid(), "1000001@localhost");
}

TEST_F(AccountControllerTest, SignInOutcomesByMemberState)
{
    struct Case
    {
        const char* name;
        const char* userId;
        int code;
        std::string answer;  // empty: the reply
    };
    const Case cases[] = {
        {"a verified member signs in", "alice", 0, ""},
        {"an unverified e-mail address is reported", "unverified", 11001, "require email verify"},
        {"a member who asked to withdraw is reported", "leaving", 11000, "withdraw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetToken("", "", 0);
        std::string answer;
        EXPECT_EQ(signIn(c.userId, answer), c.code);
        if (!c.answer.empty()) {
            EXPECT_EQ(answer, c.answer);
        }
        EXPECT_FALSE(tokens().access.empty()) << "the tokens are stored in every case";
    }
}

TEST_F(AccountControllerTest, OnlyNegativeCodesAreRetried)
{
    std::string answer;
    EXPECT_GT(controller->Authorize("alice", sealed("wrong"), "ip", answer, true), 0);
    EXPECT_EQ(answer, "unknown id or wrong password");
    EXPECT_EQ(bed.count("auth", kLogin), 1);

    answerOnce(kLogin, QJsonObject{{"text", "<html>down</html>"}}, 100);
    EXPECT_EQ(signIn("alice", answer), -1);
    EXPECT_EQ(bed.answerUses(kLogin), 4);
}

TEST_F(AccountControllerTest, SignInWithoutExpiryAssumesItsDefaultLifetime)
{
    const QJsonObject value{{"access_token", "a"}, {"refresh_token", "r"},
                            {"member", QJsonObject{{"jid", "j@x"}, {"email_verify_yn", "Y"},
                                                   {"withdraw_request_dt", QJsonValue::Null}}}};
    answerOnce(kLogin, json(WebApiTestBed::reply("0", "ok", value)), 1);
    std::string answer;
    ASSERT_EQ(signIn("alice", answer), 0);
    EXPECT_EQ(tokens().lifetime, 3599);
    EXPECT_EQ(controller->jid(), "j@x");
}

TEST_F(AccountControllerTest, TokensAreRenewedOnceTheLifetimeHasPassed)
{
    bed.platform().fixtures().setState("tokenLifetime", 3599);
    std::string answer;
    ASSERT_EQ(signIn("alice", answer), 0) << answer;
    const Tokens first = tokens();
    ASSERT_EQ(first.lifetime, 3599);

    now += 3599;
    EXPECT_FALSE(tokens().renewed);
    EXPECT_EQ(bed.count("auth", kRenew), 0);

    now += 1;
    const Tokens renewed = tokens();
    EXPECT_TRUE(renewed.renewed);
    EXPECT_EQ(bed.count("auth", kRenew), 1);
    EXPECT_NE(renewed.access, first.access);
    EXPECT_EQ(bed.records("auth").last().form.value("refresh_token").toStdString(), first.refresh);

    now += 3599;
    EXPECT_FALSE(tokens().renewed) << "the renewal restarts the lifetime";

    ASSERT_EQ(controller->Expire("ip", answer), 0) << answer;
    EXPECT_TRUE(tokens().access.empty());
    now += 3600;
    EXPECT_TRUE(tokens().renewed);
    EXPECT_EQ(bed.count("auth", kRenew), 1) << "nothing to renew without an access token";
}

TEST_F(AccountControllerTest, SetTokenBeforeAnySignInRenewsAtOnce)
{
    controller->SetToken("set-access", "set-refresh", 60);
    const Tokens t = tokens();
    EXPECT_TRUE(t.renewed);
    EXPECT_EQ(bed.count("auth", kRenew), 1);
    EXPECT_EQ(t.access, "set-access") << "a failed renewal keeps the tokens";
    EXPECT_EQ(t.lifetime, 60);
}

TEST_F(AccountControllerTest, ApplicationsById)
{
    std::string answer;
    int unknown = 10005;
    EXPECT_EQ(controller->AuthorizeApplicationById(unknown, "ip", answer), -1);
    ASSERT_EQ(signIn("alice", answer), 0);
    bed.platform().recorder().clearAll();
    EXPECT_EQ(controller->AuthorizeApplicationById(unknown, "ip", answer), -1);
    EXPECT_TRUE(bed.records("auth").isEmpty());

    controller->SetApplication("replaced-key", "replaced-secret");
    int launcher = 10001;
    std::string access = "stale", refresh = "stale", jid;
    int lifetime = 0;
    const Tokens own = tokens();
    ASSERT_EQ(controller->GetApplicationTokenById(launcher, "ip", access, refresh, jid, lifetime), 0);
    const auto sent = bed.records("auth").last();
    EXPECT_EQ(sent.path, kApplication);
    EXPECT_EQ(sent.form.value("application_key"), WebApiTestBed::kAppKey);
    EXPECT_EQ(sent.form.value("access_token").toStdString(), own.access);
    EXPECT_FALSE(access.empty());
    EXPECT_NE(access, own.access);
    EXPECT_EQ(tokens().access, own.access) << "application tokens are handed out, not kept";
}

TEST_F(AccountControllerTest, RefusedTokenIsRenewedAndTheApplicationRequestSentAgain)
{
    std::string answer;
    ASSERT_EQ(signIn("alice", answer), 0);
    const Tokens before = tokens();
    bed.platform().recorder().clearAll();
    answerOnce(kApplication, json(WebApiTestBed::reply("557", "token expired")), 1);
    ASSERT_EQ(controller->AuthorizeApplication(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret, "ip", answer), 0)
        << answer;
    EXPECT_EQ(bed.answerUses(kApplication), 1);
    EXPECT_EQ(bed.count("auth", kRenew), 1);
    ASSERT_EQ(bed.count("auth", kApplication), 1);
    const Tokens after = tokens();
    EXPECT_NE(after.access, before.access);
    EXPECT_EQ(bed.records("auth").last().form.value("access_token").toStdString(), after.access);

    answerOnce(kRenew, json(WebApiTestBed::reply("3", "no renewal")), 100);
    answerOnce(kApplication, json(WebApiTestBed::reply("557", "still expired")), 100);
    bed.platform().fixtures().setState("__answerUses", QJsonObject());
    EXPECT_EQ(controller->AuthorizeApplication(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret, "ip", answer), 557);
    EXPECT_EQ(answer, "still expired");
    EXPECT_EQ(bed.answerUses(kApplication), 1);
    EXPECT_EQ(bed.answerUses(kRenew), 1);
}

TEST_F(AccountControllerTest, SocialSignInChoosesItsProviderByExactCode)
{
    struct Case
    {
        const char* provider;
        const char* path;
        const char* field;
    };
    const Case cases[] = {
        {"GP", "/v1.0/sns/google", "google_token"},
        {"gp", "/v1.0/sns/facebook", "facebook_token"},
        {"GP ", "/v1.0/sns/facebook", "facebook_token"},
        {"", "/v1.0/sns/facebook", "facebook_token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("provider '") + c.provider + "'");
        std::string answer;
        controller->AuthorizeSns("sns-token", "ip", answer, c.provider, true);
        const auto sent = bed.records("auth").last();
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.form.value(c.field), "sns-token");
        QStringList names{"application_key", "application_secret", c.field, "force_login", "ip", "properties"};
        names.sort();
        EXPECT_EQ(WebApiTestBed::formNames(sent.body), names) << "pairs go in ascending name order";
    }
}

TEST_F(AccountControllerTest, PoliciesOfTheOtherOperations)
{
    std::string answer;
    ASSERT_EQ(signIn("alice", answer), 0);

    answerOnce(kRenew, QJsonObject{{"text", ""}}, 100);
    EXPECT_EQ(controller->RenewApplication("k", "s", "r", "ip", answer), -1);
    EXPECT_EQ(bed.answerUses(kRenew), 1) << "RenewApplication makes one attempt";

    answerOnce(kExpire, json(WebApiTestBed::reply("5", "later")), 100);
    EXPECT_EQ(controller->Expire("ip", answer), 5);
    EXPECT_EQ(bed.answerUses(kExpire), 4) << "Expire retries every failure";
    EXPECT_FALSE(tokens().access.empty());

    const int before = bed.records("messengerlog").size();
    EXPECT_EQ(controller->Post(bed.https() + "/quarngames", 7, 8, {{"a", "1"}}, answer), 400);
    const auto posted = bed.records("messengerlog");
    ASSERT_EQ(posted.size(), before + 1) << "Post sends once, to exactly the address given";
    EXPECT_EQ(posted.last().form.value("a"), "1");
}

} // namespace
