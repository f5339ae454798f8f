#include "updater/autoupdatedialog.h"
#include "updater/qzupopupbox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(QZupopupBox, SizeFollowsItsTexts)
{
    QZupopupBox noMessage("QUARN", "");
    EXPECT_EQ(noMessage.size(), QSize(352, 187)) << "without both texts the default size stays";
    QZupopupBox oneLine("QUARN", "An error occurred while updating.");
    EXPECT_EQ(oneLine.size(), QSize(352, 187));
    QZupopupBox longText("QUARN", QString("A long explanation of what went wrong. ").repeated(12));
    EXPECT_EQ(longText.width(), 352);
    EXPECT_GT(longText.height(), 187);
    EXPECT_LE(longText.height(), 226);
}

TEST(QZupopupBox, ButtonRowIsCentredAndClicksGiveTheirIds)
{
    QZupopupBox box("Network Error", "Failed to connect. Check the network connection.");
    box.addButton(1, "Ok");
    box.addButton(5, "No");
    box.setDefaultButton("Ok");
    box.show();
    const QList<QPushButton*> buttons = box.buttons();
    ASSERT_EQ(buttons.size(), 2);
    for (QPushButton* button : buttons)
        EXPECT_EQ(button->size(), QSize(80, 32)) << button->text().toStdString();
    EXPECT_EQ(buttons[1]->x() - buttons[0]->geometry().right() - 1, 8);
    const int contentWidth = box.width() - 12;
    EXPECT_LE(std::abs(buttons[0]->x() - (contentWidth - buttons[1]->geometry().right() - 1)), 1) << "centred";
    EXPECT_EQ(buttons[0]->geometry().bottom() + 1, box.height() - 12 - 36);
    EXPECT_TRUE(buttons[0]->styleSheet().contains("#f0562d")) << "the default button has the accent";
    EXPECT_FALSE(buttons[1]->styleSheet().contains("#f0562d"));

    const struct
    {
        const char* what;
        std::function<void()> click;
        int result;
    } rows[] = {
        {"Ok", [&] { buttons[0]->click(); }, 1},
        {"a button with its own id", [&] { buttons[1]->click(); }, 5},
        {"the close button", [&] { box.closeButton()->click(); }, 0},
    };
    for (const auto& row : rows) {
        QTimer::singleShot(50, row.click);
        EXPECT_EQ(box.exec(), row.result) << row.what;
    }
}

TEST(AutoUpdateDialog, LaysOutTitleBarAndClose)
{
    AutoUpdateDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(394, 165));
    EXPECT_EQ(dialog.label()->text(), "Client Update...");
    const QRect bar = dialog.progressBar()->geometry();
    EXPECT_EQ(bar.left(), 30);
    EXPECT_EQ(bar.width(), 303);
    EXPECT_EQ(bar.height(), 6);
    EXPECT_EQ(bar.top(), 76 + dialog.label()->height());
    EXPECT_FALSE(dialog.progressBar()->isTextVisible());
    EXPECT_EQ(dialog.closeButton()->mapTo(&dialog, QPoint(0, 0)).x(), 394 - 66);
    dialog.closeButton()->click();
    EXPECT_FALSE(dialog.isVisible()) << "the close button closes it";
}
