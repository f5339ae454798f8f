#include "dropshadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

void addDropShadow(QWidget* widget, qreal blurRadius, const QColor& color)
{
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, 0);
    shadow->setColor(color);
    widget->setGraphicsEffect(shadow);
}
