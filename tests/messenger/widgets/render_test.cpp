// Widgets drawn offscreen: pictures from the pack where pictures belong, texts drawn. Set
// QUARN_WIDGET_SHOTS to a folder to keep the pictures for a look.
#include "widgetkit.h"

#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreechild.h"
#include "messenger/widgets/friendtreeheader.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/qbasedialog.h"
#include "messenger/widgets/qnotify.h"
#include "messenger/widgets/qsearchlineedit.h"
#include "messenger/widgets/imagepaths.h"

#include <QPushButton>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage shot(QWidget& widget, const QString& name) { return quarn::test::keepShot(widget, name); }

// Pixels that are neither transparent nor the given background.
int inked(const QImage& image, const QRect& area, QColor background)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 0 && c.rgb() != background.rgb())
                ++n;
        }
    }
    return n;
}

class RenderTest : public ::testing::Test
{
protected:
    quarn::test::WidgetKitEnv env;
};

TEST_F(RenderTest, FriendTreeRowsShowPictureNameAndCount)
{
    FriendTree tree;
    tree.resize(260, 300);
    tree.setStyleSheet("QTreeWidget { background: #F4F7FB; border: none; }");
    tree.addFriendItem(nullptr, "FRIENDS", "u1", "Alice Playing", "", "", "", 4, 240, 48, true);
    tree.addFriendItem(nullptr, "FRIENDS", "u2", "bob online", "", "", "", 0, 240, 48, true);
    tree.addFriendItem(nullptr, "FRIENDS", "u3", "Carol", "Last seen yesterday", "", "", 5, 240, 48, true);
    tree.addCategory(nullptr, "FAVORITE", -1, QSize(240, 39), true);
    const QImage image = shot(tree, "friendtree");
    const QRect firstPicture(20, 39 + 7, 34, 34);
    EXPECT_GT(inked(image, firstPicture, QColor("#F4F7FB")), 300) << "the row's picture";
    EXPECT_GT(inked(image, QRect(66, 39 + 8, 100, 16), QColor("#F4F7FB")), 20) << "the nickname";
    EXPECT_GT(inked(image, QRect(20, 0, 150, 30), QColor("#F4F7FB")), 20) << "the header name";
}

TEST_F(RenderTest, MessageBoxToastLoadingPanelDialogAndSearch)
{
    CommonMsgBox box(nullptr, "Cannot block the user who is talking \ncurrently.", 1, "Cannot block");
    const QImage boxImage = shot(box, "messagebox");
    const QPoint closeAt = box.closeButton()->geometry().center();
    EXPECT_GT(inked(boxImage, QRect(closeAt - QPoint(4, 4), QSize(8, 8)), Qt::white), 4) << "the close picture";

    QNotify toast(nullptr, 0);
    toast.startNotify(QPixmap(getIconImagePath() + "thumbnail_default_50x50.png"), "Hello there, how are you?",
                      "Alice", 1, QPixmap(), 60000);
    QTest::qWait(700);  // arrived: slid up and faded in
    const QImage toastImage = shot(toast, "toast");
    EXPECT_GT(inked(toastImage, QRect(14, 12, 40, 40), Qt::white), 200) << "the sender's picture";

    HV::MessengerUI::LoadingWidget loading(nullptr, "loading_01.gif");
    loading.resize(260, 300);
    loading.setState(0);
    const QImage loadingImage = shot(loading, "loading");
    EXPECT_GT(inked(loadingImage, QRect(110, 134, 40, 32), QColor("#F4F7FB")), 20) << "the animation";

    QBaseDialog dialog(nullptr, false);
    QFont font = dialog.font();
    font.setPixelSize(16);
    dialog.setTitle("Choose an emoticon set", font, QColor("#333333"));
    dialog.setTitleRect(QRect(0, 0, 400, 40), true);
    dialog.setSubTitle("Recently used", font, QPoint(20, 60), QColor("#666666"));
    shot(dialog, "basedialog");

    QSearchLineEdit search(nullptr, "QPushButton { border: none; }", QSize(12, 12));
    search.setHintText("Search friends");
    search.resize(220, 30);
    shot(search, "search");
}

} // namespace
