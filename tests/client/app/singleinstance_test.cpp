#include "client/app/handoverserver.h"
#include "client/app/qtsingleapplication.h"
#include "client/core/singleinstance.h"

#include "tempenv.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

TEST(SingleInstance, OnlyTheFirstStartRunsUntilItGivesUp)
{
    quarn::test::TempEnv env;
    char program[] = "quarn";
    char url[] = "hvzu://run/7";
    char* argv[] = {program, url, nullptr};

    SingleInstance first;
    EXPECT_FALSE(first.checkAlreadyRunning(2, argv));
    EXPECT_TRUE(first.holds());

    SingleInstance second;
    EXPECT_TRUE(second.checkAlreadyRunning(2, argv)) << "no client answers, the second start ends all the same";
    EXPECT_FALSE(second.release()) << "a second start never held the lock";

    EXPECT_TRUE(first.release());
    EXPECT_FALSE(first.release());

    SingleInstance third;
    EXPECT_FALSE(third.checkAlreadyRunning(2, argv)) << "after the release a new start is the running client";
}

TEST(SingleInstance, HandsOverTheFirstArgumentOnly)
{
    struct Row
    {
        const char* description;
        std::vector<const char*> arguments;
        QByteArray handed;
    };
    const Row rows[] = {
        {"a start without arguments hands over nothing", {"quarn"}, QByteArray()},
        {"a platform URL is handed over", {"quarn", "hvzu://run/7"}, "hvzu://run/7"},
        {"a switch in front is handed over instead of the URL", {"quarn", "-forcelog", "hvzu://run/7"}, "-forcelog"},
    };
    for (const Row& row : rows) {
        std::vector<char*> argv;
        for (const char* argument : row.arguments)
            argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        EXPECT_EQ(SingleInstance::handedText(int(row.arguments.size()), argv.data()), row.handed) << row.description;
    }
    EXPECT_EQ(SingleInstance::handedText(0, nullptr), QByteArray());
}

TEST(HandOverServer, CommandTextEndsAtItsZeroByteAndNeverPassesTheField)
{
    QByteArray payload(256, 'a');
    payload.append("beyond the field");
    EXPECT_EQ(HandOverServer::commandText(payload.constData()), QString(256, 'a'));

    const char shortText[256] = "hvzu://run/7\0hidden";
    EXPECT_EQ(HandOverServer::commandText(shortText), "hvzu://run/7");
}

TEST(QtSingleApplication, BringToFrontRestoresAMinimisedWindow)
{
    QWidget window;
    window.showMinimized();
    QtSingleApplication::bringToFront(&window);
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint) << "the stay-on-top is only for the moment";
    QtSingleApplication::bringToFront(nullptr);
}
