#pragma once

#include <QRect>
#include <QSize>

// Where the main window starts: centred together with the panel that sits beside its right
// edge, so that both fit the screen's free area; a screen too small for both keeps the
// window's left edge on it.
class WindowPlacement
{
public:
    static QRect besidePanel(const QSize& window, int panelWidth, const QRect& available);
};
