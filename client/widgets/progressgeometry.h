#pragma once

// Arithmetic of the kit's progress indicators, kept apart from painting so that the
// guards against empty ranges hold wherever the numbers are used.
class ProgressGeometry
{
public:
    // Sixteenths of a degree of the done arc, negative for clockwise; one full turn is 5760.
    // A maximum of 0 or below draws no done arc.
    static int arcSpan(int value, int maximum);

    // Pixels of a bar of the given width that are filled, within 0 and width. An empty or
    // reversed range fills nothing.
    static int filledWidth(int value, int minimum, int maximum, int width);
};
