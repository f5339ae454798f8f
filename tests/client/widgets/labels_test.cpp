#include "client/widgets/elidedlabel.h"
#include "client/widgets/progressgeometry.h"
#include "client/widgets/qaniprogressbar.h"
#include "client/widgets/qcircularprogresswidget.h"
#include "client/widgets/qclickablelabel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

void paintNow(QWidget& widget)
{
    widget.grab();
}

TEST(ElidedLabelTest, ReportsEachChangeOfElisionOnce)
{
    ElidedLabel label("one two three four five six seven eight nine ten eleven twelve");
    label.resize(2000, 200);
    QSignalSpy spy(&label, &ElidedLabel::elisionChanged);
    paintNow(label);
    EXPECT_EQ(spy.count(), 0) << "text that fits emits nothing";
    EXPECT_FALSE(label.isElided());

    label.resize(60, label.fontMetrics().lineSpacing() + 2);
    paintNow(label);
    paintNow(label);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(label.isElided());

    label.resize(2000, 200);
    paintNow(label);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST(QClickableLabelTest, ALeftClickIsReportedWithItsReleasePosition)
{
    const struct
    {
        const char* name;
        Qt::MouseButton button;
        QPoint release;
        int clicks;
    } cases[] = {
        {"a left click inside is reported", Qt::LeftButton, QPoint(5, 5), 1},
        {"a left press released outside is still reported", Qt::LeftButton, QPoint(500, 5), 1},
        {"a right click is not reported", Qt::RightButton, QPoint(5, 5), 0},
    };
    for (const auto& c : cases) {
        QClickableLabel label;
        label.resize(50, 20);
        QSignalSpy spy(&label, &QClickableLabel::clicked);
        QTest::mousePress(&label, c.button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&label, c.button, Qt::NoModifier, c.release);
        ASSERT_EQ(spy.count(), c.clicks) << c.name;
        if (c.clicks) {
            EXPECT_EQ(spy.at(0).at(0).toPoint(), c.release) << c.name;
        }
    }
    QClickableLabel label;
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST(ProgressGeometryTest, ArcsAndFillsStayInsideTheirBoundsAndSurviveEmptyRanges)
{
    const struct
    {
        const char* name;
        int value;
        int maximum;
        int span;
    } arcs[] = {
        {"half of 100 is half a turn clockwise", 50, 100, -2880},
        {"all of 100 is a full turn", 100, 100, -5760},
        {"nothing done draws nothing", 0, 100, 0},
        {"a maximum of 0 draws nothing instead of dividing by zero", 5, 0, 0},
        {"a negative maximum draws nothing", 5, -10, 0},
        {"a value beyond the maximum stops at one turn", 300, 100, -5760},
    };
    for (const auto& c : arcs)
        EXPECT_EQ(ProgressGeometry::arcSpan(c.value, c.maximum), c.span) << c.name;

    const struct
    {
        const char* name;
        int value, minimum, maximum, width, filled;
    } fills[] = {
        {"a quarter of 0..100 fills a quarter", 25, 0, 100, 400, 100},
        {"the fraction is cut, not rounded", 1, 0, 3, 100, 33},
        {"the minimum counts from the left", 60, 50, 150, 100, 10},
        {"an empty range fills nothing", 7, 7, 7, 100, 0},
        {"a reversed range fills nothing", 5, 10, 0, 100, 0},
        {"a value past the maximum fills the bar only", 500, 0, 100, 80, 80},
        {"a value below the minimum fills nothing", -5, 0, 100, 80, 0},
    };
    for (const auto& c : fills)
        EXPECT_EQ(ProgressGeometry::filledWidth(c.value, c.minimum, c.maximum, c.width), c.filled) << c.name;
}

TEST(QCircularProgressWidgetTest, ValuesAreClampedAndPauseEndsWithTheNextValue)
{
    QCircularProgressWidget ring;
    ring.setValue(150);
    EXPECT_EQ(ring.value(), 100);
    ring.setValue(-5);
    EXPECT_EQ(ring.value(), 0);
    ring.setRange(80, 10);
    EXPECT_EQ(ring.minimum(), 10);
    EXPECT_EQ(ring.maximum(), 80);
    EXPECT_EQ(ring.value(), 0) << "setting the range does not clamp";
    ring.setValue(50);
    ring.reset();
    EXPECT_EQ(ring.value(), 10);

    ring.paused = true;
    EXPECT_EQ(ring.doneColor(), QColor("#dddddd"));
    ring.setValue(20);
    EXPECT_FALSE(ring.paused);
    EXPECT_EQ(ring.doneColor(), QColor("#f0562d"));

    ring.setMaximum(0);
    ring.resize(30, 30);
    paintNow(ring);  // must not divide by zero
}

TEST(QAniProgressBarTest, TheShineRunsOnlyStrictlyInsideTheRange)
{
    QTemporaryDir dir;
    QImage head(40, 10, QImage::Format_ARGB32);
    head.fill(Qt::red);
    ASSERT_TRUE(head.save(dir.filePath("head.png")));

    QAniProgressBar bar;
    bar.resize(200, 10);
    bar.setRange(0, 100);
    const auto running = [&bar] { return bar.animation()->state() == QAbstractAnimation::Running; };

    bar.setValue(50);
    EXPECT_TRUE(running()) << "without a head image any inner value starts it";
    bar.setValue(100);
    EXPECT_FALSE(running()) << "the maximum stops it";
    EXPECT_EQ(bar.animation()->currentTime(), 0);
    bar.setValue(50);
    bar.setValue(0);
    EXPECT_FALSE(running()) << "the minimum stops it";

    bar.setImages(QString(), QString(), dir.filePath("head.png"));
    bar.setValue(5);  // 10 pixels filled, less than half the head
    EXPECT_FALSE(running());
    bar.setValue(10);  // 20 pixels, half the head
    EXPECT_TRUE(running());

    bar.setRange(0, 0);
    bar.setValue(0);
    EXPECT_FALSE(running()) << "an empty range never shines";
    EXPECT_EQ(bar.filledWidth(0), 0);
    paintNow(bar);
}

} // namespace
