#include "webapilibs/account/cremotelogcontroller.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

using quarn::test::WebApiTestBed;

namespace {

class RemoteLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.start());
        reporter = std::make_unique<CRemoteLogController>(bed.http());
        reporter->SetUser("default-user");
        reporter->SetIp("192.0.2.7");
        reporter->SetDeviceId("device-7");
    }

    // The record text as it arrived, with its members in the order they were written.
    QString send(RemoteLogInfo& info, RemoteLogExtra extra = {})
    {
        const int before = bed.records("usagelog").size();
        reporter->SendLog(info, extra);
        if (!bed.platform().recorder().waitFor("usagelog", before + 1, 10000))
            return QString();
        return bed.records("usagelog").last().form.value("log");
    }

    static QStringList memberOrder(const QString& record)
    {
        QStringList names;
        const QRegularExpression name("\"([a-z_]+)\":");
        auto it = name.globalMatch(record);
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    }

    WebApiTestBed bed;
    std::unique_ptr<CRemoteLogController> reporter;
};

TEST_F(RemoteLogTest, BlankFieldsAreFilledFromTheDefaults)
{
    RemoteLogInfo info;
    info.actionCode = "client.start";
    info.productCode = "something else";
    const QString text = send(info);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("\": ") || text.contains(", \"") || text.contains('\n')) << "compact JSON";
    EXPECT_EQ(memberOrder(text), (QStringList{"log_type", "deviceid", "user", "ip", "action_time", "action_code",
                                              "client_ver", "client_os", "graphic", "memory"}));
    const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(record.value("log_type").toString(), "client");
    EXPECT_EQ(record.value("deviceid").toString(), "device-7");
    EXPECT_EQ(record.value("user").toString(), "default-user");
    EXPECT_EQ(record.value("ip").toString(), "192.0.2.7");
    EXPECT_EQ(record.value("client_ver").toString(), "v0.0");
    EXPECT_EQ(record.value("action_code").toString(), "client.start");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(record.value("action_time").toString())
                    .hasMatch());
    EXPECT_EQ(info.productCode, "tirn7pc") << "the filled record is written back";
    EXPECT_EQ(info.user, "default-user");
    EXPECT_EQ(info.actionTime, record.value("action_time").toString().toStdString());
}

TEST_F(RemoteLogTest, ExtraValuesAreSentOnlyAsMatchingPairs)
{
    struct Case
    {
        const char* name;
        RemoteLogExtra extra;
        bool sent;
    };
    const Case cases[] = {
        {"two names with two values", {{"a", "b"}, {"1", "2"}}, true},
        {"two names with one value", {{"a", "b"}, {"1"}}, false},
        {"no names", {{}, {"1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteLogInfo info;
        info.actionCode = "game.run";
        const QString text = send(info, c.extra);
        const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
        EXPECT_EQ(record.contains("action_info"), c.sent);
        if (!c.sent)
            continue;
        EXPECT_EQ(record.value("action_info").toObject(), (QJsonObject{{"a", "1"}, {"b", "2"}}));
        const QStringList order = memberOrder(text);
        EXPECT_EQ(order.indexOf("action_info"), order.indexOf("action_code") + 1);
        EXPECT_EQ(order.indexOf("client_ver"), order.indexOf("b") + 1);
    }
}

TEST_F(RemoteLogTest, ARecordSentTwiceKeepsItsFirstValues)
{
    RemoteLogInfo info;
    info.logType = "launcher";
    info.actionCode = "x";
    const QString first = send(info);
    reporter->SetUser("someone else");
    const QString second = send(info);
    const QJsonObject a = QJsonDocument::fromJson(first.toUtf8()).object();
    const QJsonObject b = QJsonDocument::fromJson(second.toUtf8()).object();
    EXPECT_EQ(a.value("log_type").toString(), "launcher");
    EXPECT_EQ(a.value("action_time"), b.value("action_time"));
    EXPECT_EQ(b.value("user").toString(), "default-user");
}

TEST_F(RemoteLogTest, TextsAreEscapedByTheJsonRules)
{
    RemoteLogInfo info;
    info.actionCode = "quote\" back\\slash & amp=1\n";
    const QString text = send(info, {{"na\"me"}, {"ü"}});
    const QJsonObject record = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(record.value("action_code").toString(), QString::fromStdString(info.actionCode));
    EXPECT_EQ(record.value("action_info").toObject().value("na\"me").toString(), QString::fromUtf8("ü"));
}

} // namespace
