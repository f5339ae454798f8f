#include "screenchoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

int isOnAvailableScreen(QWidget* widget)
{
    if (!widget)
        return 0;
    // The screens in the order the desktop numbers them.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect geometry = widget->geometry();
    int index = 0;
    for (int screen = 0; screen < screens.size(); ++screen) {
        const QRect available = screens.at(screen)->availableGeometry();
        if (available.contains(geometry.topLeft()) || available.contains(geometry.topRight()))
            index = screen;
    }
    return index;
}
