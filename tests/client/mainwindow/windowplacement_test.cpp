// The main window starts centred together with the panel beside it, both on the screen.
#include "client/mainwindow/windowplacement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, TheWindowAndItsPanelFitTheScreenTheyStartOn)
{
    const struct
    {
        const char* description;
        QRect available;
        int panel;
        QRect expected;
    } rows[] = {
        {"no panel: the window alone is centred", {0, 0, 1600, 1000}, 0, {193, 109, 1214, 782}},
        {"the expanded panel fits beside it on 1600 px", {0, 0, 1600, 1000}, 240, {73, 109, 1214, 782}},
        {"the narrow panel", {0, 0, 1600, 1000}, 74, {156, 109, 1214, 782}},
        {"a second screen to the right", {1600, 0, 1920, 1080}, 240, {1833, 149, 1214, 782}},
        {"a screen too narrow keeps the window's edge on it", {0, 0, 1280, 720}, 240, {0, 0, 1214, 782}},
    };
    for (const auto& row : rows) {
        const QRect placed = WindowPlacement::besidePanel(QSize(1214, 782), row.panel, row.available);
        EXPECT_EQ(placed, row.expected) << row.description;
        if (row.available.width() >= 1214 + row.panel) {
            EXPECT_LE(placed.right() + row.panel, row.available.right()) << row.description;
        }
    }
}
