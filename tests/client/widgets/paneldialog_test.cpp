#include "client/widgets/paneldialog.h"
#include "client/widgets/roundedmask.h"

#include <QPainter>
#include <QBitmap>
#include <QPixmap>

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

namespace {

// The mask as the panels took it from a colour: the rounded rectangle painted over magenta,
// every pixel left magenta cut away.
QRegion maskFromColour(const QSize& size, qreal radius)
{
    QPixmap shape(size);
    shape.fill(Qt::magenta);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(shape.rect(), radius, radius);
    }
    return QRegion(shape.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
}

} // namespace

TEST(PanelDialog, RoundedMaskCutsTheSamePixelsAsAMaskFromColour)
{
    struct Case
    {
        QSize size;
        qreal radius;
    };
    const Case cases[] = {{{376, 496}, 5}, {{200, 120}, 5}, {{1, 1}, 5}, {{11, 9}, 5},     {{64, 64}, 0},
                          {{64, 64}, 2.5}, {{80, 30}, 15},  {{30, 80}, 40}, {{437, 303}, 7}, {{9, 400}, 4},
                          {{50, 15}, 5},   {{50, 16}, 5.5}, {{120, 40}, 0.4}};
    for (const Case& c : cases) {
        const QRegion mask = roundedMask(c.size, c.radius);
        EXPECT_EQ(mask, maskFromColour(c.size, c.radius)) << c.size.width() << "x" << c.size.height() << " r " << c.radius;
        EXPECT_TRUE(mask.boundingRect().isEmpty() || QRect(QPoint(0, 0), c.size).contains(mask.boundingRect()));
    }
}
