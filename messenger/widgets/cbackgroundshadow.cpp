#include "cbackgroundshadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

void CBackgroundShadow::setShadow(QWidget* widget, bool enable)
{
    if (m_widget || !enable || !widget)
        return;
    m_shadowOn = true;
    m_shadowWidth = 8;
    auto* effect = new QGraphicsDropShadowEffect();
    effect->setBlurRadius(m_shadowWidth);
    effect->setOffset(5.0, 5.0);
    effect->setColor(QColor(0, 0, 0, 128));
    m_widget = widget;
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setGraphicsEffect(effect);
}
