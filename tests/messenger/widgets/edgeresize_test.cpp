// Edge resize of frameless windows: the grip bands, their corners and cursors, with and
// without the shadow band.
#include "messenger/widgets/cresizefreamlesswidget.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Edge = CResizeFreamlessWidget::Edge;

TEST(EdgeResizeTest, GripsAndCornersOfA200By100Window)
{
    QWidget window;
    window.resize(200, 100);
    CResizeFreamlessWidget grips(&window, false);
    grips.updateResizeAreas();
    struct Case
    {
        QPoint at;
        int edge;
        Qt::CursorShape cursor;
    };
    const std::vector<Case> cases = {
        {{0, 0}, Edge::TopLeft, Qt::SizeFDiagCursor},       {{1, 1}, Edge::TopLeft, Qt::SizeFDiagCursor},
        {{199, 99}, Edge::BottomRight, Qt::SizeFDiagCursor}, {{198, 98}, Edge::BottomRight, Qt::SizeFDiagCursor},
        {{0, 99}, Edge::BottomLeft, Qt::SizeBDiagCursor},    {{199, 0}, Edge::TopRight, Qt::SizeBDiagCursor},
        {{0, 50}, Edge::Left, Qt::SizeHorCursor},            {{1, 50}, Edge::Left, Qt::SizeHorCursor},
        {{2, 50}, Edge::None, Qt::ArrowCursor},              {{199, 50}, Edge::Right, Qt::SizeHorCursor},
        {{100, 0}, Edge::Top, Qt::SizeVerCursor},            {{100, 99}, Edge::Bottom, Qt::SizeVerCursor},
        {{100, 97}, Edge::None, Qt::ArrowCursor},            {{100, 50}, Edge::None, Qt::ArrowCursor},
        {{200, 50}, Edge::None, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grips.edgeAt(c.at), c.edge) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(CResizeFreamlessWidget::cursorShapeOf(grips.edgeAt(c.at)), c.cursor) << c.at.x() << "," << c.at.y();
    }
    QRect inner;
    inner.setCoords(1, 1, 198, 98);
    EXPECT_EQ(grips.innerRect(), inner);
}

TEST(EdgeResizeTest, TheShadowMovesTheRightAndBottomGripsInside)
{
    QWidget window;
    window.resize(200, 100);
    CResizeFreamlessWidget grips(&window, true);
    grips.updateResizeAreas();
    EXPECT_TRUE(grips.hasShadow());
    EXPECT_EQ(grips.shadowWidth(), 8);
    EXPECT_EQ(grips.edgeAt({191, 91}), Edge::BottomRight);
    EXPECT_EQ(grips.edgeAt({199, 99}), Edge::None) << "the shadow band is no grip";
    EXPECT_EQ(grips.edgeAt({191, 50}), Edge::Right);
    EXPECT_EQ(grips.edgeAt({0, 0}), Edge::TopLeft);
}

TEST(EdgeResizeTest, NoGripsBeforeTheFirstLayout)
{
    QWidget window;
    window.resize(200, 100);
    CResizeFreamlessWidget grips(&window, false);
    EXPECT_EQ(grips.edgeAt({0, 0}), Edge::None);
}

} // namespace
