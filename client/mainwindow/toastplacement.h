#pragma once

#include <QSize>

// Where a toast of a slot stands on the work area (its width and height counted from the
// screen origin): slots fill a column upwards from the bottom right corner, then the next
// column to the left, wrapping back to the right edge. A picture without size, or a work area
// smaller than one toast, puts every slot in the bottom right corner instead of dividing by
// zero.
struct ToastPlacement
{
    int x = 0;
    int restingY = 0;  // where the toast rests
    int lowerY = 0;    // where it slides in from and out to
    int rows = 1;

    static ToastPlacement forSlot(int index, const QSize& workArea, const QSize& toast);
};
