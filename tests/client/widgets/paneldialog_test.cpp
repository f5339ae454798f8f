#include "client/widgets/paneldialog.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class BusyDialog : public PanelDialog
{
public:
    BusyDialog()
        : PanelDialog(QSize(200, 120), "Arial")
    {
    }
    using PanelDialog::showBusy;
};

} // namespace

TEST(PanelDialog, PanelHasCutCornersAndTheBusyOverlayCoversIt)
{
    BusyDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(200, 120));
    const QRect inner = dialog.contentsRect();
    EXPECT_EQ(dialog.panel()->geometry(), inner);
    EXPECT_TRUE(inner.width() < 200 && inner.height() < 120) << "a margin is left for the shadow";
    const QRegion mask = dialog.panel()->mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0))) << "the corner is cut";
    EXPECT_TRUE(mask.contains(QPoint(inner.width() / 2, inner.height() / 2)));

    EXPECT_FALSE(dialog.busyOverlay()->isVisible());
    dialog.showBusy(true);
    EXPECT_TRUE(dialog.busyOverlay()->isVisible());
    EXPECT_EQ(dialog.busyOverlay()->geometry(), inner);
    EXPECT_EQ(dialog.childAt(inner.center()), dialog.busyOverlay()) << "the overlay lies above the panel";
    dialog.showBusy(false);
    EXPECT_FALSE(dialog.busyOverlay()->isVisible());
}
