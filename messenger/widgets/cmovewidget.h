#pragma once

#include <QRect>

class QMouseEvent;
class QPainter;
class QWidget;

// Drags a frameless window by a strip of its own surface. The host forwards its mouse press,
// move and release events here before its base class handles them.
class CMoveWidget
{
public:
    explicit CMoveWidget(QWidget* window) : m_window(window) {}
    virtual ~CMoveWidget() = default;

    virtual void onMoved() {}
    virtual void paintMoveRect(QPainter* painter);

    void setMoveRect(const QRect& rect) { m_moveRect = rect; }
    QRect moveRect() const { return m_moveRect; }
    bool isDragging() const { return m_dragging; }

    void onMousePress(QMouseEvent* event);
    void onMouseMove(QMouseEvent* event);
    void onMouseRelease(QMouseEvent* event);

private:
    QWidget* m_window;
    QRect m_moveRect;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_pressY = 0;
};
