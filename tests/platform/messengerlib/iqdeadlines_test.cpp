// Request time-outs: every request's turn comes, in the order sent, from one timer.
#include "platform/messengerlib/iqdeadlines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using HV::Messenger::IqDeadlines;

namespace {

TEST(MessengerIqDeadlines, ThousandsWaitingKeepOneTimerAndExpireInTheOrderSent)
{
    QStringList expired;
    IqDeadlines deadlines(150, [&](const QString& id) { expired << id; });
    for (int i = 0; i < 5000; ++i)
        deadlines.add(QString("q%1").arg(i));
    EXPECT_EQ(deadlines.findChildren<QTimer*>().size(), 1);
    EXPECT_EQ(deadlines.waiting(), 5000);

    QTest::qWait(50);
    EXPECT_TRUE(expired.isEmpty()) << "expired before its time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return expired.size() == 5000; }, 10000));
    EXPECT_EQ(expired.first(), "q0");
    EXPECT_EQ(expired.last(), "q4999");
    EXPECT_EQ(deadlines.waiting(), 0);
}

TEST(MessengerIqDeadlines, ARequestSentFromAnExpiryGetsItsOwnFullTime)
{
    QStringList expired;
    QElapsedTimer clock;
    qint64 secondExpiredAt = -1;
    IqDeadlines* self = nullptr;
    IqDeadlines deadlines(200, [&](const QString& id) {
        expired << id;
        if (id == "first")
            self->add("second");
        else
            secondExpiredAt = clock.elapsed();
    });
    self = &deadlines;
    clock.start();
    deadlines.add("first");
    ASSERT_TRUE(QTest::qWaitFor([&] { return expired.size() == 2; }, 10000));
    EXPECT_EQ(expired, (QStringList{"first", "second"}));
    EXPECT_GE(secondExpiredAt, 2 * 200 - 20);
}

TEST(MessengerIqDeadlines, ClearedRequestsNeverExpire)
{
    int expired = 0;
    IqDeadlines deadlines(50, [&](const QString&) { ++expired; });
    deadlines.add("a");
    deadlines.add("b");
    deadlines.clear();
    QTest::qWait(200);
    EXPECT_EQ(expired, 0);
    deadlines.add("c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return expired == 1; }, 10000));
}

} // namespace
