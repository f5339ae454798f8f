// The protocol bridge: every callback of the messaging layer becomes a signal on the GUI thread.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/customevent.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messengertestenv.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;

namespace {

class BridgeTest : public ::testing::Test
{
protected:
    HVMsgLibInterface* bridge() { return messenger->GetHVMsgLibInterface(); }
    HV::Messenger::CallBackHandler* handler() { return bridge(); }
    HV::Messenger::ChattingCallBackHandler* chatting() { return bridge(); }

    quarn::test::MessengerTestEnv env;
    std::unique_ptr<HVMessenger> messenger = std::make_unique<HVMessenger>();
};

TEST_F(BridgeTest, CallbackOnTheGuiThreadEmitsAtOnceWithTheLibrarysObjects)
{
    std::list<HV::Messenger::BlockingUserInfo> blocked{{"7", "localhost", L"Seven", ""}};
    const void* seen = nullptr;
    QObject::connect(bridge(), &HVMsgLibInterface::signal_OnBlockingUserListDetail,
                     [&seen](std::list<HV::Messenger::BlockingUserInfo>& list) { seen = &list; });
    handler()->OnBlockingUserListDetail(blocked);
    EXPECT_EQ(seen, &blocked);
}

TEST_F(BridgeTest, CallbackFromAnotherThreadArrivesLaterWithCopiesInOrder)
{
    std::vector<std::string> order;
    std::list<HV::Messenger::BlockingUserInfo>* received = nullptr;
    std::list<HV::Messenger::BlockingUserInfo> libraryList{{"7", "localhost", L"Seven", ""}};
    QThread* emitting = nullptr;
    QObject::connect(bridge(), &HVMsgLibInterface::signal_OnFriendAdded, [&](const std::string& id) {
        order.push_back("added " + id);
        emitting = QThread::currentThread();
    });
    QObject::connect(bridge(), &HVMsgLibInterface::signal_OnFriendRemoved,
                     [&](const std::string& id) { order.push_back("removed " + id); });
    QObject::connect(bridge(), &HVMsgLibInterface::signal_OnBlockingUserListDetail,
                     [&](std::list<HV::Messenger::BlockingUserInfo>& list) {
                         received = &list;
                         list.front().nickName = L"changed by a receiver";
                     });

    std::thread library([this, &libraryList] {
        std::string id = "101@localhost";
        handler()->OnFriendAdded(id);
        id = "overwritten after the call";
        handler()->OnFriendRemoved("102@localhost");
        handler()->OnBlockingUserListDetail(libraryList);
    });
    library.join();
    EXPECT_TRUE(order.empty()) << "nothing before the GUI thread runs its events";
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"added 101@localhost", "removed 102@localhost"}));
    EXPECT_EQ(emitting, QThread::currentThread());
    EXPECT_NE(received, &libraryList);
    EXPECT_EQ(libraryList.front().nickName, L"Seven") << "a receiver changes only the copy";
}

TEST_F(BridgeTest, P2PEmitsOnTheCallingThreadAndLogEmitsNothing)
{
    QThread* emitting = nullptr;
    std::string text;
    QObject::connect(
        bridge(), &HVMsgLibInterface::signal_OnSysMsgP2P, bridge(),
        [&](const char*, unsigned short, const char*, unsigned short, const char* msg, unsigned short length) {
            emitting = QThread::currentThread();
            text.assign(msg, length);
        },
        Qt::DirectConnection);
    QSignalSpy logs(bridge(), &HVMsgLibInterface::signal_OnLog);
    QThread* libraryThread = nullptr;
    std::thread library([&] {
        libraryThread = QThread::currentThread();
        chatting()->OnSysMsgP2P("a", 1, "b", 1, "hello", 5);
        handler()->OnLog("line");
    });
    library.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(emitting, libraryThread);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(logs.count(), 0);
}

TEST_F(BridgeTest, DestroyingTheBridgeDropsQueuedCallbacks)
{
    int emitted = 0;
    QObject::connect(bridge(), &HVMsgLibInterface::signal_OnFriendAdded, [&emitted] { ++emitted; });
    std::thread library([this] { handler()->OnFriendAdded("101@localhost"); });
    library.join();
    messenger.reset();
    EXPECT_EQ(getMessengerContext()->bridge, nullptr);
    EXPECT_EQ(getMessengerContext()->mediator, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(emitted, 0);
}

TEST_F(BridgeTest, OtherEventTypesAreIgnored)
{
    int ran = 0;
    HV::MessengerUI::CustomEvent other([&ran] { ++ran; }, QEvent::Type(QEvent::User + 5));
    QCoreApplication::sendEvent(bridge(), &other);
    HV::MessengerUI::CustomEvent hop([&ran] { ++ran; }, HV::MessengerUI::CustomEvent::kType);
    QCoreApplication::sendEvent(bridge(), &hop);
    EXPECT_EQ(ran, 1);
}

TEST_F(BridgeTest, MultiRoomNameWithoutServiceListIsEmpty)
{
    // Before any connection the layer knows no services.
    EXPECT_EQ(bridge()->GetMakeMultiRoomName(), std::string());
}

} // namespace

namespace {

TEST_F(BridgeTest, SignalsTheClientConnectsByTextAreThereInTheirPlaces)
{
    const QMetaObject* meta = bridge()->metaObject();
    const int own = meta->methodOffset();
    const struct
    {
        const char* signature;
        int index;
    } signals_[] = {
        {"signal_OnConnect()", 0},
        {"signal_OnDisConnect()", 1},
        {"signal_OnFriendAdded(const std::string&)", 3},
        {"signal_OnFriendRemoved(const std::string&)", 4},
        {"signal_OnFriendList(HV::Messenger::FriendMap)", 7},
        {"singal_OnGetVoiceServerInfo(bool,const std::string&,const std::string&)", 28},
        {"signal_OnLog(const std::string&)", 29},
        {"signal_OnReceiveMessage(HV::Messenger::roomIndex,const std::string&,const std::wstring&)", 30},
        {"signal_OnReceiveMessage(HV::Messenger::roomIndex,const std::string&,const std::wstring&,const std::wstring&)",
         37},
        {"signal_OnSysMsgP2P(const char*,unsigned short,const char*,unsigned short,const char*,unsigned short)", 56},
    };
    for (const auto& s : signals_)
        EXPECT_EQ(meta->indexOfSignal(QMetaObject::normalizedSignature(s.signature)) - own, s.index) << s.signature;
    EXPECT_EQ(meta->methodCount() - own, 57) << "57 signals, no slots";
    EXPECT_NE(bridge()->qt_metacast("CallBackHandler"), nullptr);
    EXPECT_NE(bridge()->qt_metacast("ChattingCallBackHandler"), nullptr);
}

} // namespace
