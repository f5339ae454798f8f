#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWindow;

// Drags a frameless window by its caption: a left press where the caption test says yes asks
// the window system to move the window; where it cannot (no window manager, offscreen), the
// window follows the mouse itself. Install it as an event filter of the caption widget.
class FramelessDrag : public QObject
{
public:
    using CaptionTest = std::function<bool(const QPoint& globalPos)>;
    using WindowSource = std::function<QWindow*()>;

    FramelessDrag(WindowSource window, CaptionTest isCaption, QObject* parent);

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowSource m_window;
    CaptionTest m_isCaption;
    bool m_dragging = false;
    QPoint m_offset;
};
