#include "toastplacement.h"

ToastPlacement ToastPlacement::forSlot(int index, const QSize& workArea, const QSize& toast)
{
    ToastPlacement placement;
    const int w = toast.width();
    const int h = toast.height();
    const int width = workArea.width();
    const int height = workArea.height();
    const bool placeable = w > 0 && h > 0 && width >= w && height >= h;
    placement.rows = placeable ? height / h : 1;
    const int column = placeable ? index / placement.rows : 0;
    const int row = placeable ? index % placement.rows : 0;
    int x = width - (column + 1) * w;
    if (placeable) {
        // Wrap whole columns back to the right edge.
        const int wrap = width - (width % w);
        while (x < 0)
            x += wrap;
    }
    placement.x = x;
    placement.restingY = height - (row + 1) * h;
    placement.lowerY = height - row * h;
    return placement;
}
