#include "cresizefreamlesswidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

CResizeFreamlessWidget::CResizeFreamlessWidget(QWidget* window, bool withShadow) : m_window(window)
{
    if (withShadow)
        setShadow(window, true);
}

CResizeFreamlessWidget::~CResizeFreamlessWidget()
{
    // The cursor set over the grips must not outlive the window that set it.
    if (m_overrideSet)
        QApplication::restoreOverrideCursor();
    m_window = nullptr;
}

void CResizeFreamlessWidget::paintResizeAreas(QPainter* painter)
{
    if (!m_window)
        return;
    for (const QRect& grip : {m_left, m_top, m_right, m_bottom})
        painter->fillRect(grip, QColor(246, 85, 43));
}

void CResizeFreamlessWidget::updateResizeAreas()
{
    if (!m_window)
        return;
    const QRect r = m_window->rect();
    const int l = r.left();
    const int t = r.top();
    const int right = r.right() - shadowWidth();
    const int b = r.bottom() - shadowWidth();
    const int g = m_gripWidth;
    m_left.setCoords(l, t, l + g, b);
    m_top.setCoords(l, t, right, t + g);
    m_right.setCoords(right - g, t, right, b);
    m_bottom.setCoords(l, b - g, right, b);
}

QRect CResizeFreamlessWidget::innerRect() const
{
    QRect inner;
    inner.setCoords(m_left.right(), m_top.bottom(), m_right.left(), m_bottom.top());
    return inner;
}

int CResizeFreamlessWidget::edgeAt(const QPoint& pos) const
{
    const bool left = m_left.contains(pos);
    const bool top = m_top.contains(pos);
    const bool right = m_right.contains(pos);
    const bool bottom = m_bottom.contains(pos);
    if (left && top)
        return TopLeft;
    if (left && bottom)
        return BottomLeft;
    if (right && top)
        return TopRight;
    if (right && bottom)
        return BottomRight;
    if (left)
        return Left;
    if (top)
        return Top;
    if (right)
        return Right;
    if (bottom)
        return Bottom;
    return None;
}

int CResizeFreamlessWidget::cursorShapeOf(int edge)
{
    switch (edge) {
    case TopLeft:
    case BottomRight: return Qt::SizeFDiagCursor;
    case BottomLeft:
    case TopRight: return Qt::SizeBDiagCursor;
    case Left:
    case Right: return Qt::SizeHorCursor;
    case Top:
    case Bottom: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

void CResizeFreamlessWidget::onMousePress(QMouseEvent* event)
{
    m_pressed = true;
    m_pressedEdge = edgeAt(event->pos());
}

void CResizeFreamlessWidget::onMouseRelease(QMouseEvent* /*event*/)
{
    m_pressedEdge = None;
    m_pressed = false;
}

void CResizeFreamlessWidget::onMouseMove(QMouseEvent* event)
{
    if (!m_window || !m_window->isActiveWindow() || m_window->isMaximized())
        return;
    if (!m_pressed) {
        const QCursor shape(Qt::CursorShape(cursorShapeOf(edgeAt(event->pos()))));
        if (m_overrideSet) {
            QApplication::changeOverrideCursor(shape);
        } else {
            QApplication::setOverrideCursor(shape);
            m_overrideSet = true;
        }
    }
    if (m_pressedEdge == None)
        return;
    QRect g = m_window->geometry();
    const QPoint at = event->globalPos();
    const int s = shadowWidth();
    switch (m_pressedEdge) {
    case Left: g.setLeft(at.x()); break;
    case Top: g.setTop(at.y()); break;
    case Right: g.setRight(at.x() + s); break;
    case Bottom: g.setBottom(at.y() + s); break;
    case TopLeft: g.setTopLeft(at); break;
    case BottomLeft: g.setLeft(at.x()); g.setBottom(at.y() + s); break;
    case TopRight: g.setRight(at.x() + s); g.setTop(at.y()); break;
    case BottomRight: g.setRight(at.x() + s); g.setBottom(at.y() + s); break;
    default: break;
    }
    m_window->setGeometry(g);
    updateResizeAreas();
    onResized();
}
