#include "testplatform/messengernotices.h"

#include <gtest/gtest.h>

namespace {

TEST(MessengerNoticesTest, TakesOnlyTheDomainsNoticesOldestFirst)
{
    testplatform::MessengerNotices notices;
    notices.push("1@localhost", "gamepresence", {{"status", "1"}});
    notices.push("2@elsewhere", "gamepresence", {{"status", "1"}});
    notices.push("1@LOCALHOST", "gamepresence", {{"status", "0"}});
    const QJsonArray taken = notices.take("localhost");
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken.at(0).toObject().value("fields").toObject().value("status").toString(), "1");
    EXPECT_EQ(taken.at(1).toObject().value("fields").toObject().value("status").toString(), "0");
    EXPECT_TRUE(notices.take("localhost").isEmpty()) << "taken once";
    EXPECT_EQ(notices.take("elsewhere").size(), 1) << "another server's notices wait for it";
}

TEST(MessengerNoticesTest, AFloodKeepsTheNewestWithinTheBound)
{
    testplatform::MessengerNotices notices;
    const int flood = testplatform::MessengerNotices::kMaxQueued + 100;
    for (int i = 0; i < flood; ++i)
        notices.push("1@localhost", "gamepresence", {{"code", QString::number(i)}});
    const QJsonArray taken = notices.take("localhost");
    ASSERT_EQ(taken.size(), testplatform::MessengerNotices::kMaxQueued);
    EXPECT_EQ(taken.first().toObject().value("fields").toObject().value("code").toString(), "100");
    EXPECT_EQ(taken.last().toObject().value("fields").toObject().value("code").toString(), QString::number(flood - 1));
}

} // namespace
