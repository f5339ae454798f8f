#include "contentwidget.h"

#include "shadowwidget.h"

ContentWidget::ContentWidget(ShadowWidget* owner)
    : QWidget(owner)
    , m_owner(owner)
{
}

void ContentWidget::resizeEvent(QResizeEvent* event)
{
    m_owner->contentResized(rect());
    QWidget::resizeEvent(event);
}

void ContentWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}
