// What exists when the library has loaded, and what goes before the application does.
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/pushtotalkhook.h"
#include "messenger/core/csingleton.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/friends/friendsearchtree.h"
#include "messenger/friends/myfriendtreeheader.h"
#include "messenger/widgets/liveinstances.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/popupmanager.h"
#include "messengertestenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// Two singletons of the test's own whose destructors reach each other, as singletons that use
// one another do; each counts how often it was made.
std::vector<std::string>* endings = nullptr;

class FirstUsed : public QObject, public CSingleton<FirstUsed>
{
    friend class CSingleton<FirstUsed>;

public:
    ~FirstUsed() override;
    static int made;

private:
    FirstUsed() { ++made; }
};
int FirstUsed::made = 0;

class LastUsed : public QObject, public CSingleton<LastUsed>
{
    friend class CSingleton<LastUsed>;

public:
    ~LastUsed() override
    {
        endings->push_back("last used" + std::string(FirstUsed::Instance() ? "" : ", the first used gone"));
    }
    static int made;

private:
    LastUsed() { ++made; }
};
int LastUsed::made = 0;

FirstUsed::~FirstUsed()
{
    endings->push_back("first used" + std::string(LastUsed::Instance() ? ", the last used made again" : ""));
}

// Uses two singletons of the messenger and the two above, then quits the way the host does and
// ends the process with 0 when everything went in order (the steps are written to stderr).
[[noreturn]] void quitLikeTheHost()
{
    quarn::test::MessengerTestEnv env(false);
    std::vector<std::string> ended;
    endings = &ended;
    QObject::connect(QLocalConfig::Instance(), &QObject::destroyed, [&ended] {
        ended.push_back(HV::MessengerUI::CSS::exists() ? "config before the style sheets" : "config");
    });
    HV::MessengerUI::CSS::Instance();
    FirstUsed::Instance();
    LastUsed::Instance();
    int managerGone = 0;
    QObject::connect(ChatManager::Instance(), &QObject::destroyed, [&] {
        ++managerGone;
        const bool left = QLocalConfig::exists() || HV::MessengerUI::CSS::exists() ||
                          FirstUsed::exists() || LastUsed::exists();
        ended.push_back(std::string("chat manager") + (left ? " before a singleton" : "") +
                        (QCoreApplication::instance() ? "" : " without the application"));
    });
    auto* app = QCoreApplication::instance();
    QTimer::singleShot(0, app, &QCoreApplication::quit);
    app->exec();
    ended.push_back("quit");
    static_cast<QApplication*>(app)->~QApplication();

    const std::vector<std::string> wanted{"last used", "first used", "config", "quit", "chat manager"};
    const bool ok = ended == wanted && managerGone == 1 && FirstUsed::made == 1 && LastUsed::made == 1 &&
                    !EmoticonManager::exists() && !ChatManager::Instance();
    for (const std::string& step : ended)
        std::fprintf(stderr, "%s; ", step.c_str());
    std::fprintf(stderr, "made %d %d, emoticons %d\n", FirstUsed::made, LastUsed::made,
                 int(EmoticonManager::exists()));
    std::_Exit(ok ? 0 : 1);
}

// In a child run of this program that quits the way the host does: the singletons go when the
// application is about to quit, the one first used later first, whatever their kind; one
// reached after it went is not made again; one never used is never made; the chat manager
// goes once, after all of them, while the application still exists.
TEST(LoadOrder, SingletonsGoLastUsedFirstAndTheChatManagerAfterThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitLikeTheHost(), ::testing::ExitedWithCode(0), "");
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
