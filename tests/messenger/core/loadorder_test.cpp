// What exists when the library has loaded, and what goes before the application does.
#include "messenger/chat/chatmanager.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/popupmanager.h"
#include "messengertestenv.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(LoadOrder, ChatManagerExistsBeforeAnyCallOnTheMainThread)
{
    ChatManager* manager = ChatManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, ChatManager::Instance());
    EXPECT_EQ(manager->thread(), QCoreApplication::instance()->thread());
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

} // namespace
