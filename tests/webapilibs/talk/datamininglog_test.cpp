#include "webapilibs/talk/cdatamininglog.h"
#include "webapilibs/talk/dmlogaction.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>

#include <functional>
#include <memory>

using quarn::test::WebApiTestBed;

namespace {

class DataMiningLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        log = std::make_unique<CDataMiningLog>(QString::fromStdString(bed.https()));
    }

    QJsonObject lastRecord()
    {
        const auto records = bed.records("messengerlog");
        return records.isEmpty() ? QJsonObject() : records.last().json.toObject();
    }

    WebApiTestBed bed;
    std::unique_ptr<CDataMiningLog> log;
};

TEST_F(DataMiningLogTest, FreshControllerSendsTheDefaultContext)
{
    log->SendLog("messenger.start", "ignored", "", false);
    // A waiting send returns only after the collector has answered.
    ASSERT_EQ(bed.records("messengerlog").size(), 1);
    const auto sent = bed.records("messengerlog")[0];
    EXPECT_EQ(sent.path, "/quarngames");
    EXPECT_TRUE(sent.headers.value("content-type").startsWith("application/json"));
    const QJsonObject record = sent.json.toObject();
    EXPECT_EQ(record.value("log_type").toString(), "messenger");
    EXPECT_EQ(record.value("msg_ver").toString(), "1.0");
    EXPECT_EQ(record.value("action_code").toString(), "messenger.start");
    for (const char* empty : {"deviceid", "user", "access_token", "os", "graphic", "memory", "ext"}) {
        EXPECT_TRUE(record.value(empty).isString()) << empty;
        EXPECT_EQ(record.value(empty).toString(), "") << empty;
    }
    EXPECT_EQ(record.value("ip").toString(), CDataMiningLog::GetLocalIp());
    EXPECT_NE(record.value("ip").toString(), "127.0.0.1");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(record.value("action_time").toString())
                    .hasMatch());
    EXPECT_EQ(record.size(), 12);
}

TEST_F(DataMiningLogTest, ContextRecordIsSentButItsIpIsMeasured)
{
    DMLogInfo info;
    info.user = "bob";
    info.deviceId = "device-1";
    info.accessToken = "token-1";
    info.ip = "10.9.9.9";
    info.reserved1 = "never sent";
    log->SetLogInfo(info);
    log->SendLog("friend.add", "", "extra text", false);
    const QJsonObject record = lastRecord();
    EXPECT_EQ(record.value("user").toString(), "bob");
    EXPECT_EQ(record.value("deviceid").toString(), "device-1");
    EXPECT_EQ(record.value("access_token").toString(), "token-1");
    EXPECT_EQ(record.value("ext").toString(), "extra text");
    EXPECT_NE(record.value("ip").toString(), "10.9.9.9");
    EXPECT_FALSE(record.keys().contains("reserved1"));
}

TEST_F(DataMiningLogTest, ExtraValuesRideAlongWithTheNextRecordOnly)
{
    struct Case
    {
        const char* name;
        std::function<void(ILogController&)> add;
        const char* group;
        QJsonValue expected;
    };
    const Case cases[] = {
        {"one text gives a string", [](ILogController& l) { l.AddExtraInfo("g", "n", 1, "a"); }, "g",
         QJsonObject{{"n", "a"}}},
        {"two texts give an array", [](ILogController& l) { l.AddExtraInfo("g", "n", 2, "a", "b"); }, "g",
         QJsonObject{{"n", QJsonArray{"a", "b"}}}},
        {"two calls append to one array",
         [](ILogController& l) {
             l.AddExtraInfo("g", "n", 1, "a");
             l.AddExtraInfo("g", "n", 1, "b");
         },
         "g", QJsonObject{{"n", QJsonArray{"a", "b"}}}},
        {"a count of zero gives an empty array", [](ILogController& l) { l.AddExtraInfo("g", "n", 0); }, "g",
         QJsonObject{{"n", QJsonArray{}}}},
        {"a null text is an empty text",
         [](ILogController& l) { l.AddExtraInfo("g", "n", 2, static_cast<const char*>(nullptr), "ü"); }, "g",
         QJsonObject{{"n", QJsonArray{"", QString::fromUtf8("ü")}}}},
        {"names of one group are kept apart",
         [](ILogController& l) {
             l.AddExtraInfo("g", "b", 1, "2");
             l.AddExtraInfo("g", "a", 1, "1");
         },
         "g", QJsonObject{{"a", "1"}, {"b", "2"}}},
        {"a group named user replaces the user text",
         [](ILogController& l) { l.AddExtraInfo("user", "id", 1, "x"); }, "user", QJsonObject{{"id", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add(*log);
        log->SendLog("friend.message", "", "", false);
        EXPECT_EQ(lastRecord().value(c.group), c.expected);
        log->SendLog("friend.message", "", "", false);
        const QJsonValue after = lastRecord().value(c.group);
        EXPECT_TRUE(QString(c.group) == "user" ? after.isString() : after.isUndefined());
    }
}

TEST_F(DataMiningLogTest, AsynchronousRecordArrivesThroughTheEventLoop)
{
    log->SendLog("chatroom.create", "", "", true);
    ASSERT_TRUE(bed.platform().recorder().waitFor("messengerlog", 1, 10000));
    EXPECT_EQ(lastRecord().value("action_code").toString(), "chatroom.create");
}

TEST(DMLogActions, TableHoldsTheSixtyTwoCodesInIdOrder)
{
    for (int i = 0; i < kDMLogActionCount; ++i)
        EXPECT_EQ(kDMLogActions[i].id, i);
    EXPECT_EQ(kDMLogActions[0].key, "chatroom.bot");
    EXPECT_EQ(kDMLogActions[14].key, "chatroom.quit");
    EXPECT_EQ(kDMLogActions[25].key, "chatroom.quit");
    EXPECT_EQ(kDMLogActions[43].key, "messenger.start");
    EXPECT_EQ(kDMLogActions[57].key, "SNS.invite.google plus");
    EXPECT_EQ(kDMLogActions[61].key, "messenger.exception");
}

} // namespace
