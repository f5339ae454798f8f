#include "client/widgets/qautohidescrollbar.h"
#include "client/widgets/qnofocusproxystyle.h"
#include "client/widgets/qtransparentscrollbar.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

TEST(QTransparentScrollBarTest, StartsInvisibleAndShowsWhenUsed)
{
    QTransparentScrollBar bar(Qt::Vertical);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.0);
    bar.setRange(0, 100);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.4);
    enter(&bar);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.6);
    leave(&bar);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.4);
    bar.hideScroll();
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.0);
}

TEST(QAutoHideScrollBarTest, ScrollingRestartsTheCountdownAndTheEndFadesTheBarOut)
{
    QAutoHideScrollBar bar(Qt::Vertical);
    EXPECT_FALSE(bar.isVisibleTo(nullptr) && bar.isVisible());
    bar.setRange(0, 100);
    EXPECT_FALSE(bar.isHidden());
    EXPECT_TRUE(bar.hideTimer()->isActive());
    EXPECT_EQ(bar.hideTimer()->interval(), 2000);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.4);

    enter(&bar);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.6);
    EXPECT_TRUE(bar.hideTimer()->isActive()) << "entering does not stop a running countdown";
    leave(&bar);
    EXPECT_TRUE(bar.hideTimer()->isActive());

    QSignalSpy faded(bar.fadeAnimation(), &QAbstractAnimation::finished);
    bar.hideScroll();
    EXPECT_FALSE(bar.hideTimer()->isActive());
    ASSERT_TRUE(faded.wait(5000));
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.0);
    EXPECT_FALSE(bar.isHidden()) << "a faded bar is transparent, not hidden";

    bar.setValue(10);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.4);
    EXPECT_TRUE(bar.hideTimer()->isActive());
}

TEST(QAutoHideScrollBarTest, LeavingWhileDraggingKeepsTheOpacity)
{
    QAutoHideScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    enter(&bar);
    emit bar.sliderPressed();
    leave(&bar);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.6);
    emit bar.sliderReleased();
    bar.setValue(20);
    EXPECT_DOUBLE_EQ(bar.opacity(), 0.4);
}

TEST(QNoFocusProxyStyleTest, DrawsNoFocusRectangleAndEverythingElseAsItsBase)
{
    QNoFocusProxyStyle style(QStyleFactory::create("Fusion"));
    const auto draw = [&style](QStyle::PrimitiveElement element) {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionFocusRect option;
        option.rect = QRect(2, 2, 36, 16);
        option.state = QStyle::State_HasFocus | QStyle::State_Enabled;
        option.palette = QApplication::palette();
        style.drawPrimitive(element, &option, &painter);
        return image;
    };
    QImage blank(40, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(draw(QStyle::PE_FrameFocusRect), blank);
    EXPECT_NE(draw(QStyle::PE_PanelButtonCommand), blank);
}

} // namespace
