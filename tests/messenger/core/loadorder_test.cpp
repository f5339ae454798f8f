// What exists when the library has loaded, and what goes before the application does.
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/pushtotalkhook.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/friends/friendsearchtree.h"
#include "messenger/friends/myfriendtreeheader.h"
#include "messenger/widgets/liveinstances.h"
#include "messenger/widgets/popupmanager.h"
#include "messengertestenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using HV::MessengerUI::FriendSearchTreeHeader;
using HV::MessengerUI::MyFriendTreeHeader;

// The accessor never makes one: it answers what the load made.
TEST(LoadOrder, TheChatManagerTheLoadMadeIsThereOnTheMainThread)
{
    ChatManager* manager = ChatManager::Instance();
    ASSERT_NE(manager, nullptr) << "nothing made while the library loaded";
    EXPECT_EQ(manager, ChatManager::Instance());
    EXPECT_EQ(manager->thread(), QCoreApplication::instance()->thread());
}

// In a child run of this program: the application object goes, and the chat manager with it,
// while the application still exists.
TEST(LoadOrder, TheChatManagerGoesBeforeTheApplicationObject)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool appThere = false;
            QObject::connect(ChatManager::Instance(), &QObject::destroyed,
                             [&appThere] { appThere = QCoreApplication::instance() != nullptr; });
            // The test program's application lives in its main; this child never returns there.
            static_cast<QApplication*>(QCoreApplication::instance())->~QApplication();
            std::_Exit(appThere && !ChatManager::Instance() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The push-to-talk callback holder is empty until a callback is bound into it, and empty again
// when an empty one replaces it.
TEST(LoadOrder, ThePushToTalkHolderStartsEmpty)
{
    quarn::test::MessengerTestEnv env(false);
    EXPECT_FALSE(PushToTalkHook::hasCallback()) << "the load filled it";
    PushToTalkHook::Instance()->Reset([](bool) {});
    EXPECT_TRUE(PushToTalkHook::hasCallback());
    PushToTalkHook::Instance()->Reset({});
    EXPECT_FALSE(PushToTalkHook::hasCallback());
}

TEST(LoadOrder, QObjectSingletonsGoWhenTheApplicationIsAboutToQuit)
{
    quarn::test::MessengerTestEnv env(false);
    QLocalConfig* config = QLocalConfig::Instance();
    PopUpManager::Instance();
    QSignalSpy gone(config, &QObject::destroyed);
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_EQ(gone.count(), 1);
    EXPECT_FALSE(QLocalConfig::exists());
    EXPECT_FALSE(PopUpManager::exists());
}

// The headers of the friend list and of the search results each keep a list of the live ones.
TEST(LoadOrder, HeadersJoinTheirLiveListWhileTheyExist)
{
    quarn::test::MessengerTestEnv env(false);
    const size_t friendsBefore = LiveInstances<MyFriendTreeHeader>::all().size();
    auto first = std::make_unique<MyFriendTreeHeader>();
    auto second = std::make_unique<MyFriendTreeHeader>();
    auto search = std::make_unique<FriendSearchTreeHeader>();
    EXPECT_EQ(LiveInstances<MyFriendTreeHeader>::all().size(), friendsBefore + 2);
    EXPECT_EQ(LiveInstances<MyFriendTreeHeader>::all().back(), second.get());
    EXPECT_EQ(LiveInstances<FriendSearchTreeHeader>::all().back(), search.get());
    first.reset();
    EXPECT_EQ(LiveInstances<MyFriendTreeHeader>::all().size(), friendsBefore + 1);
    search.reset();
    EXPECT_TRUE(LiveInstances<FriendSearchTreeHeader>::all().empty());
}

} // namespace
