#include "dropshadow.h"

#include "platform/os/windowshadow.h"

#include <QWidget>

void addDropShadow(QWidget* body, qreal blurRadius, const QColor& color, int cornerRadius)
{
    if (body)
        quarn::os::WindowShadow::apply(body->window(), body, blurRadius, color, 0, cornerRadius);
}
