#include "webapilibs/talk/qrestmgr.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

using quarn::test::WebApiTestBed;

namespace {

class TalkRestMgrTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bed.start()); }

    QString collector() { return bed.platform().httpsOrigin() + "/quarngames"; }

    WebApiTestBed bed;
    QRestMgr rest;
    const QMap<QString, QString> params{{"b", "x y&z=1"}, {"a", "1"}};
};

TEST_F(TalkRestMgrTest, FormBodyIsEncodedAndEndsWithTheSeparator)
{
    rest.SendRequest(collector(), params, QRestMgr::Form, false, 443, true, nullptr, nullptr);
    ASSERT_EQ(bed.records("messengerlog").size(), 1);
    const auto sent = bed.records("messengerlog")[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "a=1&b=x%20y%26z%3D1&");
    EXPECT_EQ(sent.headers.value("content-length"), QString::number(sent.body.size()));
    EXPECT_EQ(sent.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.form.value("b"), "x y&z=1");
}

TEST_F(TalkRestMgrTest, GetCarriesTheParametersAsAnEncodedQuery)
{
    rest.SendRequest(bed.platform().httpsOrigin() + "/", params, QRestMgr::Form, true, 443, true, nullptr,
                     nullptr);
    rest.SendRequest(bed.platform().httpsOrigin() + "/", {}, QRestMgr::Form, true, 443, true, nullptr,
                     nullptr);
    const auto records = bed.records("echo");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].method, "GET");
    EXPECT_EQ(records[0].query.value("a"), "1");
    EXPECT_EQ(records[0].query.value("b"), "x y&z=1");
    EXPECT_TRUE(records[0].body.isEmpty());
    EXPECT_TRUE(records[1].query.isEmpty());
}

TEST_F(TalkRestMgrTest, JsonBodyIsExactlyTheValues)
{
    const QString text = R"({"k": "v w"})";
    const QString answer =
        rest.SendRequest(collector(), {{"data", text}}, QRestMgr::Json, false, 443, true, nullptr, nullptr);
    ASSERT_EQ(bed.records("messengerlog").size(), 1);
    EXPECT_EQ(bed.records("messengerlog")[0].body, text.toUtf8());
    EXPECT_EQ(bed.records("messengerlog")[0].headers.value("content-type"), "application/json");
    EXPECT_TRUE(answer.contains("\"result\"")) << answer.toStdString();
}

TEST_F(TalkRestMgrTest, ErrorStatusGivesTheTransferErrorText)
{
    bed.answer("/quarngames", QJsonObject{{"status", 500}, {"text", "body of the failure"}});
    const QString answer = rest.SendRequest(collector(), params, QRestMgr::Form, false, 443, true, nullptr, nullptr);
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_FALSE(answer.contains("body of the failure"));
}

TEST_F(TalkRestMgrTest, ReceiverWithoutSlotWaitsForTheAnswer)
{
    QObject receiver;
    const QString answer = rest.SendRequest(collector(), params, QRestMgr::Form, false, 443, true, &receiver, nullptr);
    EXPECT_TRUE(answer.contains("\"result\""));
    EXPECT_EQ(bed.records("messengerlog").size(), 1);
}

TEST_F(TalkRestMgrTest, UntrustedServerIsRefused)
{
    bed.env().setEnv("HVZU_CA_FILE", QByteArray());
    const QString answer = rest.SendRequest(collector(), params, QRestMgr::Form, false, 443, true, nullptr, nullptr);
    EXPECT_FALSE(answer.isEmpty());
    EXPECT_TRUE(bed.records("messengerlog").isEmpty());
}

} // namespace
