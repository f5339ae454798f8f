// The purchased-games combo against the test platform: over TLS with the token in a header,
// replies read as the platform sends them, stale replies dropped.
#include "widgetkit.h"
#include "twogamesplatform.h"

#include "messenger/app/hvmessenger.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/widgets/qgamelistcombo.h"

#include "testplatform/fixtures.h"
#include "testplatform/recorder.h"
#include "testplatform/testplatform.h"
#include "testplatform/tokenstore.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class QGameListComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = quarn::test::makeTwoGamesPlatform(env.env());
        ASSERT_TRUE(platform->start()) << platform->errorString().toStdString();
        env.env().setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        env.env().setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
        messenger = std::make_unique<HV::MessengerUI::HVMessenger>();
        ASSERT_TRUE(getMessengerContext()->bridge);
        token = testplatform::TokenStore(platform->fixtures()).issue(101, "messenger", 3600).accessToken;
    }
    void signIn(const QString& accessToken)
    {
        getMessengerContext()->bridge->GetLoginInfo()->accessToken = accessToken.toStdString();
    }
    void answer(const QByteArray& json)
    {
        platform->fixtures().setState(
            "answers", QJsonObject{{"/game/purchasedgames", QJsonObject{{"status", 200}, {"text", QString(json)}}}});
    }

    quarn::test::WidgetKitEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;
    std::unique_ptr<HV::MessengerUI::HVMessenger> messenger;
    QString token;
};

TEST_F(QGameListComboTest, ListsThePurchasedGamesAskedWithTheTokenInAHeader)
{
    signIn(token);
    QGameListCombo combo;
    QSignalSpy done(&combo, &QGameListCombo::signal_receive_complete);
    combo.requestPurchasedGames();
    ASSERT_TRUE(done.wait(10000));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Seven");
    EXPECT_EQ(combo.itemData(0).toString(), "7");
    EXPECT_EQ(combo.cursor().shape(), Qt::PointingHandCursor);
    const testplatform::RecordedRequest sent = platform->recorder().records("messengerfile").last();
    EXPECT_EQ(sent.headers.value("authorization"), "Bearer " + token);
    EXPECT_FALSE(sent.query.contains("access_token")) << "the token stays out of the address";
    EXPECT_TRUE(sent.query.contains("ip"));
    EXPECT_TRUE(QGameListCombo::purchasedGamesUrl().startsWith(platform->httpsOrigin()));
}

TEST_F(QGameListComboTest, RepliesAreReadByTheirRules)
{
    signIn(token);
    struct Case
    {
        QByteArray reply;
        QStringList names;
        const char* why;
    };
    const std::vector<Case> cases = {
        {R"({"message": "ok", "value": [{"game_no": "1", "game_name": "A"}, {"game_no": "2", "game_name": "A"}]})",
         {"A", "A"}, "lower-case ok; equal names both listed in reply order"},
        {R"({"value": [{"game_no": "1", "game_name": "B"}]})", {"B"}, "no message is read"},
        {R"({"message": "fail", "value": [{"game_no": "1", "game_name": "C"}]})", {}, "another message empties"},
        {R"({"value": [{"game_no": 1, "game_name": "D"}, {"game_no": "2"}, {"game_no": "3", "game_name": "E"}]})",
         {"E"}, "numbers and missing names are skipped"},
        {R"({"message": "OK"})", {}, "no value empties"},
        {"not json", {}, "an unreadable reply keeps the items"},
    };
    QGameListCombo combo;
    combo.addItem("kept");
    for (const Case& c : cases) {
        const QStringList before = [&] {
            QStringList items;
            for (int i = 0; i < combo.count(); ++i)
                items << combo.itemText(i);
            return items;
        }();
        answer(c.reply);
        QSignalSpy done(&combo, &QGameListCombo::signal_receive_complete);
        combo.requestPurchasedGames();
        ASSERT_TRUE(done.wait(10000)) << c.why;
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        EXPECT_EQ(items, c.reply == "not json" ? before : c.names) << c.why;
    }
}

TEST_F(QGameListComboTest, ANewRequestDropsTheStaleReply)
{
    signIn(token);
    platform->fixtures().setState("stall", QJsonObject{{"/game/purchasedgames", 800}});
    QGameListCombo combo;
    QSignalSpy done(&combo, &QGameListCombo::signal_receive_complete);
    combo.requestPurchasedGames();
    QTest::qWait(100);
    combo.requestPurchasedGames();
    ASSERT_TRUE(done.wait(10000));
    QTest::qWait(1200);
    EXPECT_EQ(done.count(), 1) << "only the newer request completes";
    EXPECT_EQ(combo.count(), 2);
}

TEST_F(QGameListComboTest, WithoutATokenNothingIsAsked)
{
    signIn(QString());
    QGameListCombo combo;
    QSignalSpy done(&combo, &QGameListCombo::signal_receive_complete);
    combo.requestPurchasedGames();
    QTest::qWait(200);
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(platform->recorder().records("messengerfile").isEmpty());
}

} // namespace
