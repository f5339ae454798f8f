#include "toastplacement.h"

#include <algorithm>

namespace ToastPlacement {

int rows(const QRect& area) { return std::max(1, area.height() / kHeight); }

int left(const QRect& area, int slot)
{
    const int w = area.width();
    const int column = std::max(0, slot) / rows(area);
    int x = w - (column + 1) * kWidth;
    // Columns that would leave the area wrap back by whole toast widths; an area narrower
    // than one toast has no such width and starts its toasts at its left edge.
    const int wrap = w - w % kWidth;
    if (x < 0)
        x = wrap > 0 ? x + ((-x + wrap - 1) / wrap) * wrap : 0;
    return area.x() + x;
}

QRect restingRect(const QRect& area, int slot)
{
    const int r = std::max(0, slot) % rows(area);
    return {left(area, slot), area.y() + area.height() - (r + 1) * kHeight, kWidth, kHeight};
}

QRect hiddenRect(const QRect& area, int slot) { return restingRect(area, slot).translated(0, kHeight); }

QRect startRect(const QRect& area, int slot) { return {left(area, slot), area.y() + area.height(), kWidth, kHeight}; }

} // namespace ToastPlacement
