#pragma once

#include <QColor>

class QWidget;

// Gives the body of a frameless window the soft shadow of the client's windows, evenly all
// around it, in the transparent margin of its window; where no compositing manager blends
// that margin (it would show black), the window is cut to the body instead. The window owns
// what this adds.
void addDropShadow(QWidget* body, qreal blurRadius = 14, const QColor& color = Qt::black, int cornerRadius = 0);
