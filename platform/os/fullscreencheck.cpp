#include "fullscreencheck.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace quarn::os {

bool FullScreenCheck::coversDesktop(const QRect& window, const QRect& desktop, bool isDesktop, bool isShell)
{
    return !isDesktop && !isShell && window.isValid() && window == desktop;
}

bool FullScreenCheck::isFullScreenAppActive()
{
    const QWindow* foreground = QGuiApplication::focusWindow();
    if (!foreground || !foreground->screen())
        return false;
    return coversDesktop(foreground->frameGeometry(), foreground->screen()->geometry(), false, false);
}

} // namespace quarn::os
