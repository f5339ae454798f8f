#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Index of the desktop screen a widget stands on, for centring a window opened from it:
// a screen whose available area holds the widget's top-left corner, else its top-right
// corner; the last such screen wins. 0 for a null widget or when no screen matches.
int isOnAvailableScreen(QWidget* widget);

// The same choice over the screens' available areas (screen 0 first) and a widget's geometry
// in desktop coordinates.
int isOnAvailableScreen(const QList<QRect>& availableAreas, const QRect& geometry);
