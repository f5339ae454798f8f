// Work handed between threads: in order, in batches, and never after the mailbox is closed.
#include "platform/messengerlib/mailbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace HV::Messenger;

namespace {

bool runUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(MessengerMailbox, RunsWorkFromAnotherThreadInOrderAndInBatches)
{
    QObject receiver;
    int batches = 0;
    Mailbox mailbox(&receiver, [&batches] { ++batches; });
    std::vector<int> seen;
    constexpr int kCount = 5000;
    std::unique_ptr<QThread> producer(QThread::create([&] {
        for (int i = 0; i < kCount; ++i)
            mailbox.post([&seen, i] { seen.push_back(i); });
    }));
    producer->start();
    ASSERT_TRUE(producer->wait(30000));
    ASSERT_TRUE(runUntil([&] { return int(seen.size()) == kCount; }));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(seen[i], i);
    // Everything was posted before the receiver ran: one wake-up, one batch.
    EXPECT_EQ(batches, 1);
}

TEST(MessengerMailbox, NothingRunsOnceClosedEvenFromInsideABatch)
{
    QObject receiver;
    auto mailbox = std::make_unique<Mailbox>(&receiver);
    int ran = 0;
    mailbox->post([&] { ++ran; });
    // The second piece of work destroys the mailbox, as a callback may destroy its client.
    mailbox->post([&] {
        ++ran;
        mailbox.reset();
    });
    mailbox->post([&] { ++ran; });
    ASSERT_TRUE(runUntil([&] { return !mailbox; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);

    Mailbox closed(&receiver);
    closed.post([&] { ++ran; });
    closed.close();
    closed.post([&] { ++ran; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);
}

TEST(MessengerMailbox, WorkQueuedForADestroyedReceiverNeverRuns)
{
    auto receiver = std::make_unique<QObject>();
    Mailbox mailbox(receiver.get());
    bool ran = false;
    mailbox.post([&] { ran = true; });
    receiver.reset();
    mailbox.post([&] { ran = true; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

} // namespace
