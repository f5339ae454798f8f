#pragma once

#include <QByteArray>
#include <QColor>

#include <optional>

class QWidget;

namespace quarn::os {

// Frameless windows whose body casts a soft shadow into a transparent margin around it. Only a
// compositing manager blends that margin with what lies below; without one (a bare X server, a
// window manager that does not composite) it shows black. There the window is cut to its body
// instead: opaque, without the shadow, its margin outside the window's shape.
class WindowShadow
{
public:
    // Whether translucent windows are blended: on X11 while a compositing manager owns the
    // screen's _NET_WM_CM_Sn selection; elsewhere (Wayland always composites, offscreen
    // windows are drawn into pictures) always.
    static bool composited();
    // Whether a compositing manager owns the selection on the X display of that name (empty:
    // the one DISPLAY names); false where the display cannot be reached.
    static bool compositingManagerOn(const QByteArray& display);

    // The seam for tests: the answer composited() gives, or asks the display again (nullopt).
    static void setAnswerForTests(std::optional<bool> answer);
    class ScopedAnswer
    {
    public:
        explicit ScopedAnswer(bool answer) { setAnswerForTests(answer); }
        ~ScopedAnswer() { setAnswerForTests(std::nullopt); }
        ScopedAnswer(const ScopedAnswer&) = delete;
        ScopedAnswer& operator=(const ScopedAnswer&) = delete;
    };

    // Gives the window (translucent where composited) and its body (the shadow) what the
    // display can show; where it cannot, the window's shape follows the body's rectangle
    // (rounded by cornerRadius) from then on. The window owns what this adds. Call it before
    // the window is first shown.
    static void apply(QWidget* window, QWidget* body, qreal blurRadius = 14, const QColor& color = Qt::black,
                      int offset = 0, int cornerRadius = 0);
};

} // namespace quarn::os
