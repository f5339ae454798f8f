// The dock that shows the messenger's panels beside the main window in the demo: only when
// asked for, the panel asked for at the window's right edge and height, one dock per session.
#include "client/mainwindow/messengerpaneldock.h"
#include "tempenv.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Parents
{
    explicit Parents(QWidget* window) : min(new QWidget(window)), expand(new QWidget(window))
    {
        min->hide();
        expand->hide();
    }
    // What the messenger makes inside each parent.
    void makePanels()
    {
        minPanel = new QWidget(min);
        expandPanel = new QWidget(expand);
    }
    QWidget* min;
    QWidget* expand;
    QWidget* minPanel = nullptr;
    QWidget* expandPanel = nullptr;
};

TEST(MessengerPanelDockTest, ShowsTheAskedPanelBesideTheWindowOncePerSession)
{
    quarn::test::TempEnv env;
    QWidget window;
    window.setGeometry(100, 100, 800, 500);
    window.show();
    Parents first(&window);
    env.setEnv("QUARN_MESSENGER_PANELS", "off");
    EXPECT_EQ(MessengerPanelDock::fromEnvironment(&window, first.min, first.expand), nullptr) << "turned off";

    const struct
    {
        const char* asked;
        bool expanded;
        int width;
    } cases[] = {{"min", false, MessengerPanelDock::kMinWidth},
                 {"expanded", true, MessengerPanelDock::kExpandedWidth},
                 {"", true, MessengerPanelDock::kExpandedWidth}};
    QPointer<MessengerPanelDock> previous;
    for (const auto& c : cases) {
        env.setEnv("QUARN_MESSENGER_PANELS", c.asked);
        Parents parents(&window);
        QPointer<MessengerPanelDock> dock = MessengerPanelDock::fromEnvironment(&window, parents.min, parents.expand);
        ASSERT_TRUE(dock) << c.asked;
        EXPECT_TRUE(previous.isNull()) << "the dock of the session before goes";
        parents.makePanels();
        dock->panelsMade();
        QApplication::processEvents();
        EXPECT_EQ(dock->isExpanded(), c.expanded) << c.asked;
        EXPECT_EQ(dock->width(), c.width) << c.asked;
        EXPECT_EQ(dock->height(), window.height()) << c.asked;
        EXPECT_EQ(dock->x(), window.frameGeometry().right() + 1) << c.asked;
        EXPECT_EQ(parents.expandPanel->isVisible(), c.expanded) << c.asked;
        EXPECT_EQ(parents.minPanel->isVisible(), !c.expanded) << c.asked;
        EXPECT_EQ((c.expanded ? parents.expandPanel : parents.minPanel)->size(), QSize(c.width, window.height()))
            << "the panel fills its parent";
        window.resize(820, 540);
        QApplication::processEvents();
        EXPECT_EQ(dock->height(), 540) << "follows the window";
        window.hide();
        EXPECT_FALSE(dock->isVisible());
        window.show();
        EXPECT_TRUE(dock->isVisible());
        window.resize(800, 500);
        previous = dock;
    }
}

TEST(MessengerPanelDockTest, TheNarrowPanelsFriendsButtonShowsTheFriendList)
{
    quarn::test::TempEnv env;
    env.setEnv("QUARN_MESSENGER_PANELS", "min");
    QWidget window;
    window.setGeometry(100, 100, 800, 500);
    window.show();
    Parents parents(&window);
    QPointer<MessengerPanelDock> dock = MessengerPanelDock::fromEnvironment(&window, parents.min, parents.expand);
    ASSERT_TRUE(dock);
    parents.makePanels();
    auto* friends = new QPushButton(parents.minPanel);
    friends->setObjectName("friendsButton");
    dock->panelsMade();
    QApplication::processEvents();
    ASSERT_FALSE(dock->isExpanded());
    friends->click();
    EXPECT_TRUE(dock->isExpanded());
    EXPECT_TRUE(parents.expandPanel->isVisible());
    EXPECT_EQ(dock->width(), MessengerPanelDock::kExpandedWidth);
}

// The window was placed with room for the narrow panel only: the expanded one opened from it
// stays on the screen (its right end holds the pin and the search box's end).
TEST(MessengerPanelDockTest, TheExpandedPanelStaysOnTheScreen)
{
    quarn::test::TempEnv env;
    env.setEnv("QUARN_MESSENGER_PANELS", "min");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(available.right() - MessengerPanelDock::kMinWidth - 420, available.top() + 50, 400, 300);
    window.show();
    Parents parents(&window);
    QPointer<MessengerPanelDock> dock = MessengerPanelDock::fromEnvironment(&window, parents.min, parents.expand);
    ASSERT_TRUE(dock);
    parents.makePanels();
    dock->panelsMade();
    QApplication::processEvents();
    EXPECT_EQ(dock->x(), window.frameGeometry().right() + 1) << "the narrow panel fits beside the window";
    dock->setExpanded(true);
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(dock->frameGeometry()))
        << dock->frameGeometry().right() << " past " << available.right();
    EXPECT_EQ(dock->frameGeometry().right(), available.right()) << "as near the window's edge as the screen allows";
    dock->setExpanded(false);
    QApplication::processEvents();
    EXPECT_EQ(dock->x(), window.frameGeometry().right() + 1) << "and back beside it when narrow";
}

} // namespace
