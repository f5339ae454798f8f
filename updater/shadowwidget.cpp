#include "shadowwidget.h"

#include "contentwidget.h"

#include <QGraphicsDropShadowEffect>

ShadowWidget::ShadowWidget(QWidget* parent, QMargins margins, int blurRadius, QColor shadowColour, int offset)
    : QDialog(parent)
    , m_margins(margins)
    , m_blurRadius(blurRadius)
    , m_shadowColour(shadowColour)
    , m_offset(offset)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(margins);
    m_content = new ContentWidget(this);
    m_content->setMouseTracking(true);
    m_content->setFocusPolicy(Qt::StrongFocus);
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(
        QStringLiteral("QWidget{ border:1px solid #767676; border-radius:3px; background-color:#ffffff;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_content);
    shadow->setBlurRadius(blurRadius);
    shadow->setColor(shadowColour);
    shadow->setOffset(offset, offset);
    m_content->setGraphicsEffect(shadow);
}

void ShadowWidget::drawContent(QPainter*, const QRect&) {}

void ShadowWidget::layoutContent(const QRect&) {}

void ShadowWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_content->setGeometry(contentsRect());
}
