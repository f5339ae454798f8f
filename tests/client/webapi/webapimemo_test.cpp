#include "client/webapi/webapimemo.h"

#include "client/webapi/memomaps.h"
#include "client/webapi/serviceenvironment.h"
#include "signedinfixture.h"

#include <QJsonArray>

namespace {

class WebapiMemoTest : public SignedInFixture
{
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        writeFixture("memos.json", QJsonDocument::fromJson(R"({"memos": [
            {"memo_sq": 1, "tg_id": 100001, "memo_type": 1, "read_yn": "N", "send_dt": "2024-05-01 10:00:00",
             "memo_data": {"user_cnt": 1, "user_list": ["100002"], "post_no": 3, "msg": "Lee follows you"}},
            {"memo_sq": 2, "tg_id": 100001, "memo_type": 6, "read_yn": "N"},
            {"memo_sq": 3, "tg_id": 100001, "memo_type": 2, "read_yn": "N"},
            {"memo_sq": 4, "tg_id": 100002, "memo_type": 1, "read_yn": "N"}]})")
                                       .object());
    }
    void TearDown() override
    {
        WebapiMemo::setSettingsProvider(nullptr);
        SignedInFixture::TearDown();
    }

    // The parameters the last memo request carried in its "value" field.
    QJsonObject sentParameters() const
    {
        return QJsonDocument::fromJson(field(last("memo"), "value").toUtf8()).object();
    }

    WebapiMemo& api = WebapiMemo::Instance();
};

TEST(WebapiMemoKindsTest, SettingsChooseTheKinds)
{
    struct Case { const char* name; MemoKindSettings settings; const char* kinds; const char* filter; };
    MemoKindSettings allOff;
    allOff.notiFollow = allOff.notiComment = allOff.notiFriendRequestIsAccepted = allOff.notiLike = false;
    allOff.notiSharePost = allOff.notiPostTag = allOff.notiReplyTag = allOff.notiUnreadMessage = false;
    MemoKindSettings allOn;
    allOn.notiUnreadMessage = true;
    MemoKindSettings some = allOff;
    some.notiLike = some.notiReplyTag = true;
    const Case cases[] = {
        {"all off leaves the notices of the platform", allOff, "16", ""},
        {"all on gives every kind in order", allOn, "1,6,13,14,15,16,17,18", "2"},
        {"kinds keep their order around 16", some, "14,16,18", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebapiMemo::memoTypesFor(c.settings), c.kinds) << c.name;
        EXPECT_EQ(WebapiMemo::memoFilterFor(c.settings), c.filter) << c.name;
    }
    WebapiMemo::setSettingsProvider([some] { return some; });
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "14,16,18") << "read from the application's settings";
    WebapiMemo::setSettingsProvider(nullptr);
    EXPECT_EQ(WebapiMemo::Instance().getMemoTypes(), "1,6,13,14,15,16,17,18");
    EXPECT_EQ(WebapiMemo::Instance().getMemoFilter(), "");
}

TEST(WebapiMemoKindsTest, KindsTextBecomesAnArrayOfNumbers)
{
    struct Case { const char* name; const char* kinds; QVariantList numbers; };
    const Case cases[] = {
        {"plain list", "1,6,16", {1, 6, 16}},
        {"an empty part is 0", "1,,6", {1, 0, 6}},
        {"the empty text is one 0", "", {0}},
        {"a part that is no number is 0", "2,x", {2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebapiMemo::memoTypesArray(c.kinds), c.numbers) << c.name;
}

TEST(WebapiMemoKindsTest, ParametersBecomeCompactJsonInKeyOrder)
{
    struct Case { const char* name; QVariantMap params; const char* json; };
    const Case cases[] = {
        {"texts and numbers", {{"b", 1}, {"a", "x\"y"}, {"c", qint64(1) << 40}, {"d", 2.5}},
         R"({"a":"x\"y","b":1,"c":1099511627776,"d":2.5})"},
        {"lists", {{"s", QStringList{"p", "q"}}, {"n", QVariantList{1, "7", 2.9}}}, R"({"n":[1,7,3],"s":["p","q"]})"},
        {"other types are left out", {{"t", true}, {"u", QVariant()}, {"k", 3u}}, R"({"k":3})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebapiMemo::variantMapToJson(c.params), c.json) << c.name;
}

TEST_F(WebapiMemoTest, CountAndPageSendTheirParameters)
{
    std::string reply;
    EXPECT_EQ(api.getMemoCount(100001, "1,6", reply), 0);
    QJsonObject count = QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object();
    EXPECT_EQ(count.value("count").toInt(), 2);
    EXPECT_EQ(last("memo").method, "GET");
    EXPECT_EQ(last("memo").path, "/memo/v2.0/get_count");
    EXPECT_EQ(sentParameters(), (QJsonObject{{"access_token", WebapiCert::Instance().getAccessToken()},
                                             {"encrypt_type", 1},
                                             {"tg_id", "100001"},
                                             {"memo_types", QJsonArray{1, 6}}}));

    EXPECT_EQ(api.getMemoList(100001, "1,6,2", 1, 10, reply), 0);
    EXPECT_EQ(last("memo").path, "/memo/v2.0/get");
    EXPECT_EQ(sentParameters().value("start_idx"), QJsonValue(1));
    EXPECT_EQ(sentParameters().value("rows"), QJsonValue(10));
    MemoMap memos;
    EXPECT_EQ(parseMemoList(memos, QString::fromStdString(reply)), 3) << "len counts every memo of the kinds";
    EXPECT_EQ(memos.keys(), (QList<qint64>{1, 2}));
    ASSERT_TRUE(memos.value(1).post.has_value());
    EXPECT_EQ(memos.value(1).post->message, "Lee follows you");
    EXPECT_EQ(memos.value(1).post->userList, QStringList{"100002"});
    EXPECT_FALSE(memos.value(1).read);
}

TEST_F(WebapiMemoTest, ReadUpdatesArePostedAndOnlyForOwnMemos)
{
    std::string reply;
    EXPECT_EQ(api.updateMemoRead(2, reply), 0);
    EXPECT_EQ(last("memo").method, "POST");
    EXPECT_EQ(last("memo").path, "/memo/v2.0/update_read");
    EXPECT_EQ(sentParameters().value("memo_sq"), QJsonValue("2"));
    EXPECT_EQ(api.updateMemoRead(4, reply), 404) << "another member's memo";

    EXPECT_EQ(api.updateMemoReadAll(100001, api.getMemoFilter(), reply), 0);
    EXPECT_EQ(last("memo").path, "/memo/v2.0/update_read_all");
    EXPECT_EQ(sentParameters().value("memo_types"), QJsonValue(QJsonArray{0})) << "no message filter sends [0]";
    WebapiMemo::setSettingsProvider([] {
        MemoKindSettings settings;
        settings.notiUnreadMessage = true;
        return settings;
    });
    EXPECT_EQ(api.updateMemoReadAll(100001, api.getMemoFilter(), reply), 0);
    EXPECT_EQ(sentParameters().value("memo_types"), QJsonValue(QJsonArray{2}));
    EXPECT_EQ(api.getMemoCount(100001, "2", reply), 0);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object().value("count_new").toInt(), 0);

    EXPECT_EQ(api.updateMemoReadAll(100002, "1", reply), 401) << "another member's box";
}

TEST_F(WebapiMemoTest, AnEmptyKindsTextAsksForNoPage)
{
    std::string reply = "old";
    EXPECT_EQ(api.getMemoList(100001, "", 0, 10, reply), 0);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(platform->recorder().count("memo"), 0);
    MemoMap memos{{5, MemoInfo()}};
    EXPECT_EQ(parseMemoList(memos, ""), -1);
    EXPECT_EQ(memos.size(), 1);
}

TEST_F(WebapiMemoTest, TransportFailuresAreMinusTenOrMinusOne)
{
    ServiceEnvironment environment = serviceEnvironment();
    environment.memoCountUrl = "https://no-such-host.invalid/memo/v2.0/get_count";
    installServiceEnvironment(environment);
    std::string reply;
    EXPECT_EQ(api.getMemoCount(100001, "1", reply), -10) << reply;

    initEnvironment(QStringLiteral("env_live"));
    platform->stop();
    EXPECT_EQ(api.getMemoCount(100001, "1", reply), -1) << "a refused connection is no network error text";
}

TEST(MemoRecordsTest, MemoFieldsFollowTheirReadingRules)
{
    struct Case { const char* name; const char* json; qint64 memoNo; bool read; bool hasPost; int encrypt; };
    const Case cases[] = {
        {"empty object keeps the defaults", "{}", -1, false, false, 1},
        {"read_yn n is unread", R"({"memo_sq":5,"read_yn":"n"})", 5, false, false, 1},
        {"read_yn Y is read", R"({"memo_sq":5,"read_yn":"Y"})", 5, true, false, 1},
        {"any other text is read", R"({"read_yn":"maybe"})", -1, true, false, 1},
        {"a non-text read_yn is read", R"({"read_yn":0})", -1, true, false, 1},
        {"memo_data that is no object gives a default post", R"({"memo_data":3})", -1, false, true, 1},
        {"a memo number above 32 bits is not represented", R"({"memo_sq":2147483648})", 0, false, false, 1},
        {"a memo number as text is 0", R"({"memo_sq":"7","encrypt_type":"1"})", 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const MemoInfo memo = MemoInfo::fromJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(memo.memoNo, c.memoNo) << c.name;
        EXPECT_EQ(memo.read, c.read) << c.name;
        EXPECT_EQ(memo.post.has_value(), c.hasPost) << c.name;
        EXPECT_EQ(memo.encryptType, c.encrypt) << c.name;
    }
    const MemoInfo withPost = MemoInfo::fromJson(QJsonDocument::fromJson(R"({"memo_data":3})").object());
    EXPECT_EQ(withPost.post->userCount, 0);
    EXPECT_TRUE(withPost.post->message.isEmpty());
}

TEST(MemoRecordsTest, PageRepliesFillOrKeepTheMap)
{
    struct Case { const char* name; const char* reply; int result; QList<qint64> keys; };
    const Case cases[] = {
        {"not JSON keeps the map", "Operation canceled", -1, {9}},
        {"no result keeps the map", R"({"value":[]})", -1, {9}},
        {"a refusal keeps the map", R"({"result":"401","value":[{"memo_sq":1}]})", 401, {9}},
        {"a refusal as number keeps the map", R"({"result":401})", 401, {9}},
        {"success without array empties the map", R"({"result":0,"value":{}})", -1, {}},
        {"success returns len", R"({"result":"0","len":25,"value":[{"memo_sq":1},{"memo_sq":2}]})", 25, {1, 2}},
        {"the later of two equal numbers stays", R"({"result":0,"len":2,"value":[{"memo_sq":1,"dpt_id":"a"},{"memo_sq":1,"dpt_id":"b"}]})",
         2, {1}},
        {"an element that is no object is a default memo", R"({"result":0,"value":[4]})", 0, {-1}},
    };
    for (const Case& c : cases) {
        MemoMap memos{{9, MemoInfo()}};
        EXPECT_EQ(parseMemoList(memos, c.reply), c.result) << c.name;
        EXPECT_EQ(memos.keys(), c.keys) << c.name;
    }
    MemoMap memos;
    parseMemoList(memos, R"({"result":0,"value":[{"memo_sq":1,"dpt_id":"a"},{"memo_sq":1,"dpt_id":"b"}]})");
    EXPECT_EQ(memos.value(1).departmentId, "b");
    clearOwnedInt64Map(memos);
    EXPECT_TRUE(memos.isEmpty());
}

TEST(MemoRecordsTest, FriendRequestsAreKeptOnePerSender)
{
    FriendRequestMap requests;
    addFriendRequest(requests, "100002", "Lee", 1000);
    addFriendRequest(requests, "100002", "Lee again", 2000);
    addFriendRequest(requests, "100003", "Park", 3000);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.value("100002").nickname, "Lee again");
    EXPECT_EQ(requests.value("100002").time, 2000);
    EXPECT_FALSE(requests.value("100002").read);
    removeFriendRequest(requests, "100009");
    removeFriendRequest(requests, "100002");
    EXPECT_EQ(requests.keys(), QStringList{"100003"});
    clearOwnedStringMap(requests);
    EXPECT_TRUE(requests.isEmpty());
}

} // namespace
