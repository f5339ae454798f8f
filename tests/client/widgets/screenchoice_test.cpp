#include "client/widgets/screenchoice.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(ScreenChoiceTest, WidgetCornersPickTheScreenAndTheLastMatchWins)
{
    const QRect left(0, 0, 1920, 1040);
    const QRect right(1920, 0, 1280, 984);
    struct Case { const char* description; QList<QRect> screens; QRect widget; int screen; };
    const Case cases[] = {
        {"a window wholly on the first screen gives 0", {left, right}, QRect(100, 100, 540, 530), 0},
        {"a window wholly on the second screen gives 1", {left, right}, QRect(2000, 100, 540, 530), 1},
        {"top-left on screen 0 and top-right on screen 1 gives the later screen 1", {left, right},
         QRect(1700, 100, 540, 530), 1},
        {"only the top-right corner on a screen still picks it", {right, left}, QRect(-300, 10, 540, 530), 1},
        {"two areas both holding the top-left corner give the later one", {left, QRect(0, 0, 800, 600)},
         QRect(10, 10, 100, 100), 1},
        {"the last pixel of an area belongs to it", {left, right}, QRect(1919, 1039, 1, 1), 0},
        {"the first pixel right of an area belongs to the next", {left, right}, QRect(1920, 0, 1, 1), 1},
        {"a window off every screen gives 0", {left, right}, QRect(5000, 5000, 540, 530), 0},
        {"below the task bar is outside the available area", {left, right}, QRect(2000, 990, 100, 100), 0},
        {"no screens at all give 0", {}, QRect(0, 0, 10, 10), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOnAvailableScreen(c.screens, c.widget), c.screen) << c.description;
}

TEST(ScreenChoiceTest, NullWidgetGivesTheFirstScreen)
{
    EXPECT_EQ(isOnAvailableScreen(nullptr), 0);
    QWidget window;
    window.setGeometry(20, 20, 200, 100);
    EXPECT_EQ(isOnAvailableScreen(&window), 0);
}
