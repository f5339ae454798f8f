#include "shadowwidget.h"

#include "contentwidget.h"

#include "platform/os/windowshadow.h"

#include <QResizeEvent>

ShadowWidget::ShadowWidget(QWidget* parent, const QMargins& shadowMargins, int blurRadius,
                           const QColor& shadowColor, int shadowOffset)
    : QDialog(parent)
    , m_shadowMargins(shadowMargins)
    , m_blurRadius(blurRadius)
    , m_shadowColor(shadowColor)
    , m_shadowOffset(shadowOffset)
    , m_content(new ContentWidget(this))
{
    setContentsMargins(m_shadowMargins);
    setWindowFlags(Qt::FramelessWindowHint);
    quarn::os::WindowShadow::apply(this, m_content, m_blurRadius, m_shadowColor, m_shadowOffset, 3);

    m_content->setAttribute(Qt::WA_MouseTracking);
    m_content->setFocusPolicy(Qt::StrongFocus);
    m_content->setStyleSheet(
        QStringLiteral("QWidget{ border:1px solid #555555; border-radius:3px; background-color:#ffffff;}"));
    m_content->show();
}

QRect ShadowWidget::contentsRectOf(QWidget* widget)
{
    return widget ? widget->contentsRect() : QRect();
}

void ShadowWidget::paintContent(QPainter*) {}

void ShadowWidget::contentResized(const QRect&) {}

void ShadowWidget::resizeEvent(QResizeEvent* event)
{
    m_content->setGeometry(contentsRect());
    QDialog::resizeEvent(event);
}
