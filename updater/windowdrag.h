#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// The updater's windows have no frame: a left-button press anywhere on one takes hold of it,
// and moving with the button held moves the window with the pointer.
class WindowDrag
{
public:
    // Each returns true when it handled the event (and accepted it).
    bool press(QWidget* window, QMouseEvent* event);
    bool move(QWidget* window, QMouseEvent* event);
    void release();

    bool isDragging() const { return m_dragging; }

private:
    QPoint m_offset;
    bool m_dragging = false;
};
