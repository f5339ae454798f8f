#pragma once

#include <QColor>

class QWidget;

// Gives the widget the soft shadow of the client's frameless windows, evenly all around it;
// the widget owns the effect.
void addDropShadow(QWidget* widget, qreal blurRadius = 14, const QColor& color = Qt::black);
