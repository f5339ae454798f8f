#pragma once

class QWidget;

// Index of the desktop screen a widget stands on, for centring a window opened from it:
// a screen whose available area holds the widget's top-left corner, else its top-right
// corner; the last such screen wins. 0 for a null widget or when no screen matches.
int isOnAvailableScreen(QWidget* widget);
