#include "screenchoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int isOnAvailableScreen(QWidget* widget)
{
    if (!widget)
        return 0;
    // The screens in the order the desktop numbers them.
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return isOnAvailableScreen(areas, widget->geometry());
}

int isOnAvailableScreen(const QList<QRect>& availableAreas, const QRect& geometry)
{
    int index = 0;
    for (int screen = 0; screen < availableAreas.size(); ++screen) {
        const QRect& available = availableAreas.at(screen);
        if (available.contains(geometry.topLeft()) || available.contains(geometry.topRight()))
            index = screen;
    }
    return index;
}
