#include "progressgeometry.h"

#include <QtGlobal>

int ProgressGeometry::arcSpan(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    const qint64 span = static_cast<qint64>(value) * -5760 / maximum;
    return static_cast<int>(qBound<qint64>(-5760, span, 5760));
}

int ProgressGeometry::filledWidth(int value, int minimum, int maximum, int width)
{
    if (maximum <= minimum || width <= 0)
        return 0;
    const double fraction = (static_cast<double>(value) - minimum) / (static_cast<double>(maximum) - minimum);
    const int filled = static_cast<int>(fraction * width);
    return qBound(0, filled, width);
}
