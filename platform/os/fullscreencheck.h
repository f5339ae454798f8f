#pragma once

#include <QRect>

namespace quarn::os {

// Whether a full-screen program is in front, for holding notices back. What the client can see
// of the foreground is its own active window; it counts as full screen when it covers its
// whole screen exactly.
class FullScreenCheck
{
public:
    static bool isFullScreenAppActive();
    // The rule itself: neither the desktop nor the shell, and exactly the desktop's rectangle.
    static bool coversDesktop(const QRect& window, const QRect& desktop, bool isDesktop, bool isShell);
};

} // namespace quarn::os
