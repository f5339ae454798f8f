#pragma once

#include "cbackgroundshadow.h"

#include <QRect>

class QMouseEvent;
class QPainter;
class QPoint;
class QWidget;

// Resizes a frameless window by thin grip bands along its four edges and at its corners. The
// window forwards its mouse press, move and release events here and keeps mouse tracking on.
class CResizeFreamlessWidget : public CBackgroundShadow
{
public:
    enum Edge { None = 0, Left, Top, Right, Bottom, TopLeft, BottomLeft, TopRight, BottomRight };

    CResizeFreamlessWidget(QWidget* window, bool withShadow);
    ~CResizeFreamlessWidget() override;

    virtual void paintResizeAreas(QPainter* painter);
    virtual void onResized() {}

    void updateResizeAreas();
    QRect innerRect() const;
    // The grip (or corner) under a point of the window, and the cursor shape shown there.
    int edgeAt(const QPoint& pos) const;
    static int cursorShapeOf(int edge);
    int pressedEdge() const { return m_pressedEdge; }

    void onMousePress(QMouseEvent* event);
    void onMouseMove(QMouseEvent* event);
    void onMouseRelease(QMouseEvent* event);

private:
    QWidget* m_window;
    int m_gripWidth = 1;
    QRect m_left;
    QRect m_top;
    QRect m_right;
    QRect m_bottom;
    int m_pressedEdge = None;
    bool m_pressed = false;
    bool m_overrideSet = false;
};
