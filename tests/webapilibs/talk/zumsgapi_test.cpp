#include "webapilibs/talk/ccontroller_quill.h"
#include "webapilibs/talk/czumsgapi.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <memory>

using quarn::test::WebApiTestBed;

namespace {

QJsonObject json(const QJsonObject& body)
{
    return QJsonObject{{"json", body}};
}

class ZuMsgApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        controller = std::make_unique<CController_Quill>(WebApiTestBed::kAppKey, WebApiTestBed::kAppSecret,
                                                         WebApiTestBed::kPasswordKey, bed.https());
        client = std::make_unique<CZuMsgApi>([this] { return controller.get(); }, bed.https(), bed.https());
    }

    void signIn()
    {
        std::string answer;
        ASSERT_EQ(controller->Authorize("alice", "a&b=c+d%e wörd", "ip", answer), 0) << answer;
        ASSERT_EQ(controller->AuthorizeApplication("game-key", "game-secret", "ip", answer), 0) << answer;
        bed.platform().recorder().clearAll();
    }

    std::string applicationToken()
    {
        std::string access, refresh, lifetime;
        controller->GetApplicationToken(access, refresh, lifetime);
        return access;
    }

    static QString resultOf(const std::string& answer)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object().value("result").toString();
    }

    WebApiTestBed bed;
    std::unique_ptr<CController_Quill> controller;
    std::unique_ptr<CZuMsgApi> client;
};

using Operation = std::function<void(CZuMsgApi&, std::string&)>;

struct OperationCase
{
    const char* name;
    Operation call;
    const char* path;
    QStringList names;
};

const OperationCase kOperations[] = {
    {"GetMyGroupList asks the messenger web address",
     [](CZuMsgApi& c, std::string& a) { c.GetMyGroupList("1000001", "localhost", a); }, "/api/ex/group/mygroup/list",
     {"access_token", "server", "user", "version"}},
    {"SetGroupOrder sends the order",
     [](CZuMsgApi& c, std::string& a) { c.SetGroupOrder("1000001", "localhost", "b,a", a); },
     "/msg/v1.0/friend/group/order", {"access_token", "group_order", "server", "user", "version"}},
    {"GetGroupOrder", [](CZuMsgApi& c, std::string& a) { c.GetGroupOrder("1000001", "localhost", a); },
     "/msg/v1.0/friend/group/order", {"access_token", "server", "user", "version"}},
    {"SetShortMsgList sends its pairs sorted by name",
     [](CZuMsgApi& c, std::string& a) { c.SetShortMsgList("1000001", "localhost", "[{\"k\":\"F1\"}]", a); },
     "/msg/v1.0/shortcut/msg", {"access_token", "ip", "server", "shortcut_msg", "user", "version"}},
    {"GetShortMsgList", [](CZuMsgApi& c, std::string& a) { c.GetShortMsgList("1000001", "localhost", a); },
     "/msg/v1.0/shortcut/msg", {"access_token", "ip", "server", "user", "version"}},
    {"GetBlockingListDetail",
     [](CZuMsgApi& c, std::string& a) { c.GetBlockingListDetail("1000001", "localhost", a); },
     "/msg/v1.0/blocking/list_detail", {"access_token", "server", "user", "version"}},
    {"AnswerFriendRequest with allow true posts to allow",
     [](CZuMsgApi& c, std::string& a) { EXPECT_EQ(c.AnswerFriendRequest(true, "1000001", "localhost", "7", "s", a), 0); },
     "/msg/v1.0/friend/request/allow", {"access_token", "ip", "server", "to_server", "to_user", "user", "version"}},
    {"AnswerFriendRequest with allow false posts to deny",
     [](CZuMsgApi& c, std::string& a) { EXPECT_EQ(c.AnswerFriendRequest(false, "1000001", "localhost", "7", "s", a), 0); },
     "/msg/v1.0/friend/request/deny", {"access_token", "ip", "server", "to_server", "to_user", "user", "version"}},
};

TEST_F(ZuMsgApiTest, EachOperationPostsItsPairsWithTheApplicationToken)
{
    signIn();
    for (const OperationCase& c : kOperations) {
        SCOPED_TRACE(c.name);
        bed.platform().recorder().clearAll();
        std::string answer;
        c.call(*client, answer);
        const auto records = bed.records("messenger");
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].path, c.path);
        EXPECT_EQ(WebApiTestBed::formNames(records[0].body), c.names);
        EXPECT_EQ(records[0].form.value("access_token").toStdString(), applicationToken());
        EXPECT_EQ(records[0].form.value("version"), "1");
        if (c.names.contains("ip")) {
            EXPECT_EQ(records[0].form.value("ip"), "127.0.0.1");
        }
        EXPECT_EQ(resultOf(answer), "0") << "success leaves the whole reply: " << answer;
    }
}

TEST_F(ZuMsgApiTest, WithoutApplicationTokensNothingIsSent)
{
    for (const OperationCase& c : kOperations) {
        SCOPED_TRACE(c.name);
        std::string answer = "untouched";
        if (QString(c.path).startsWith("/msg/v1.0/friend/request/")) {
            EXPECT_EQ(client->AnswerFriendRequest(true, "u", "s", "t", "ts", answer), -1);
            EXPECT_EQ(answer, "access token invalid");
        } else {
            c.call(*client, answer);
            EXPECT_EQ(answer, "untouched");
        }
    }
    EXPECT_TRUE(bed.records("messenger").isEmpty());

    std::string answer;
    client->GetRecommendFriendList("1000001", "12", "localhost", answer);
    EXPECT_EQ(bed.records("messenger").size(), 4) << "recommendations are asked for even without tokens";
}

TEST_F(ZuMsgApiTest, FailuresAreTriedFourTimes)
{
    struct Case
    {
        const char* name;
        QJsonArray replies;
        int requests;
        std::string answer;  // empty: the reply itself
    };
    const Case cases[] = {
        {"result 0 without message is a failure and is tried again",
         {json(QJsonObject{{"result", "0"}})}, 2, ""},
        {"status 0 with a message is a success", {json(QJsonObject{{"status", 0}, {"message", "ok"}})}, 1, ""},
        {"result 3 wins over status 0",
         {json(QJsonObject{{"result", 3}, {"status", 0}, {"message", "m1"}}), json(WebApiTestBed::reply("3", "m2")),
          json(WebApiTestBed::reply("3", "m3")), json(WebApiTestBed::reply("3", "m4"))},
         4, "m4"},
        {"four empty replies leave an empty answer",
         {QJsonObject{{"text", ""}}, QJsonObject{{"text", ""}}, QJsonObject{{"text", ""}}, QJsonObject{{"text", ""}}},
         4, ""},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.platform().recorder().clearAll();
        bed.script("/msg/v1.0/friend/group/order", c.replies);
        std::string answer = "stale";
        client->GetGroupOrder("1000001", "localhost", answer);
        EXPECT_EQ(bed.count("messenger", "/msg/v1.0/friend/group/order"), c.requests);
        if (c.requests < 4) {
            EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object().isEmpty())
                << "success leaves the whole reply: " << answer;
        } else {
            EXPECT_EQ(answer, c.answer);
        }
    }
}

TEST_F(ZuMsgApiTest, RecommendationsEndAtStatus200AndKeepTheRawReply)
{
    signIn();
    std::string answer;
    client->GetRecommendFriendList("1000001", "12", "localhost", answer);
    ASSERT_EQ(bed.records("messenger").size(), 1);
    const auto sent = bed.records("messenger")[0];
    EXPECT_EQ(sent.form.value("version"), "1.0");
    EXPECT_EQ(sent.form.value("gameno"), "12");
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    EXPECT_EQ(reply.value("status").toString(), "200");
    EXPECT_TRUE(reply.value("value").isArray());

    bed.platform().recorder().clearAll();
    bed.script("/msg/v1.0/recommend/friend/list",
               {json(WebApiTestBed::reply("5", "a")), json(WebApiTestBed::reply("5", "b")),
                json(WebApiTestBed::reply("5", "c")), QJsonObject{{"text", "last raw"}}});
    client->GetRecommendFriendList("1000001", "12", "localhost", answer);
    EXPECT_EQ(bed.records("messenger").size(), 4);
    EXPECT_EQ(answer, "last raw");
}

TEST_F(ZuMsgApiTest, StoredShortcutMessagesComeBack)
{
    signIn();
    std::string answer;
    client->SetShortMsgList("1000001", "localhost", R"([{"key":"F1","msg":"hi & bye"}])", answer);
    client->GetShortMsgList("1000001", "localhost", answer);
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    EXPECT_EQ(reply.value("value").toString(), R"([{"key":"F1","msg":"hi & bye"}])");
}

} // namespace
