// The client in an event loop that blocks between events, as the GUI's does (the other tests
// wait by polling the loop): the changes of a turn come as the loop is about to wait, an answer
// made inside a callback leaves from there, and a callback may end its client.
#include "messengertestbase.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>
#include <string>

using namespace quarn::test;
using namespace HV::Messenger;

namespace {

// Runs a blocking event loop, as QApplication::exec does, until done() holds or ms pass.
bool runBlocking(const std::function<bool()>& done, int ms = 10000)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    check.start(5);
    if (!done())
        loop.exec();
    return done();
}

// Answers every message from inside the callback; ends its client from inside the first
// callback after `finalizeAfter` messages when that is set.
class EchoHandler : public CallBackHandler, public ChattingCallBackHandler
{
public:
    EchoHandler() { client.Initialize(this, this); }
    MessengerClient client;
    bool connected = false;
    int received = 0;
    int finalizeAfter = -1;
    int afterFinalize = 0;
    bool onOwnThread = true;

private:
    void OnConnect() override { connected = true; }
    void OnReceiveMessage(int index, const std::string&, const std::wstring& message) override
    {
        onOwnThread = onOwnThread && QThread::currentThread() == owner;
        if (finalizeAfter >= 0 && received >= finalizeAfter) {
            ++afterFinalize;
            return;
        }
        ++received;
        client.SendMsg(index, L"echo " + message);
        if (received == finalizeAfter)
            client.Finalize();
    }
    void OnChatState(int, const std::string&, ChatStateTypes) override
    {
        if (finalizeAfter >= 0 && received >= finalizeAfter)
            ++afterFinalize;
    }
    QThread* const owner = QThread::currentThread();
};

class MessengerBlockingLoop : public MessengerTestBase
{
protected:
    bool connect(EchoHandler& echo, qint64 member)
    {
        echo.client.Connect(world->host(), jid(member), world->token(member), "windows_HV", world->port());
        return runBlocking([&] { return echo.connected; });
    }
};

TEST_F(MessengerBlockingLoop, AnswersMadeInsideCallbacksComeBackInOrder)
{
    auto alice = signIn(158);
    EchoHandler bob;
    ASSERT_TRUE(connect(bob, 159));
    const int room = alice->client().StartChat(jid(159), CHAT_SESSION_SINGLE);
    // One at a time, then a burst sent in one turn.
    for (int i = 0; i < 5; ++i) {
        const size_t from = alice->mark();
        const std::string text = "one " + std::to_string(i);
        alice->client().SendMsg(room, std::wstring(text.begin(), text.end()));
        ASSERT_TRUE(runBlocking([&] { return alice->saw("OnReceiveMessage " + std::to_string(room) + " " + jid(159) + " echo " + text, from); }))
            << text;
    }
    const size_t from = alice->mark();
    for (int i = 0; i < 50; ++i)
        alice->client().SendMsg(room, L"burst " + std::to_wstring(i));
    ASSERT_TRUE(runBlocking([&] { return bob.received == 55 && alice->saw("OnReceiveMessage " + std::to_string(room) + " " + jid(159) + " echo burst 49", from); }));
    std::vector<std::string> echoes;
    for (size_t i = from; i < alice->lines().size(); ++i) {
        if (alice->lines()[i].rfind("OnReceiveMessage", 0) == 0)
            echoes.push_back(alice->lines()[i]);
    }
    ASSERT_EQ(echoes.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(echoes[size_t(i)], "OnReceiveMessage " + std::to_string(room) + " " + jid(159) + " echo burst " + std::to_string(i));
    EXPECT_TRUE(alice->allOnOwnThread());
    EXPECT_TRUE(bob.onOwnThread);
}

TEST_F(MessengerBlockingLoop, FinalizeFromInsideACallbackEndsEverything)
{
    auto alice = signIn(160);
    EchoHandler bob;
    bob.finalizeAfter = 1;
    ASSERT_TRUE(connect(bob, 161));
    const int room = alice->client().StartChat(jid(161), CHAT_SESSION_SINGLE);
    // Whether the second arrives in the same turn as the first or later, it must not reach him
    // once he has finalized.
    const size_t from = alice->mark();
    alice->client().SendMsg(room, L"first");
    alice->client().SendMsg(room, L"second");
    ASSERT_TRUE(runBlocking([&] { return bob.received == 1; }));
    // The answer made just before Finalize still went out.
    EXPECT_TRUE(runBlocking([&] { return alice->saw("OnReceiveMessage " + std::to_string(room) + " " + jid(161) + " echo first", from); }));
    runBlocking([] { return false; }, 500);
    EXPECT_EQ(bob.received, 1);
    EXPECT_EQ(bob.afterFinalize, 0);
}

} // namespace
