#include "shadowwidget.h"

#include "contentwidget.h"

#include "platform/os/windowshadow.h"

#include <QPainter>

ContentWidget::ContentWidget(ShadowWidget* owner) : QWidget(owner), m_owner(owner)
{
    setAttribute(Qt::WA_MouseTracking);
    // The style sheet's white body and border are painted beneath whatever the dialog draws.
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void ContentWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        m_owner->paintContent(&painter, rect());
    }
    QWidget::paintEvent(event);
}

void ContentWidget::resizeEvent(QResizeEvent* event)
{
    m_owner->resizeContent(rect());
    QWidget::resizeEvent(event);
}

ShadowWidget::ShadowWidget(QWidget* parent, QMargins shadowMargins, int blurRadius, QColor shadowColor,
                           int shadowOffset)
    : QDialog(parent), CMoveWidget(this), m_margins(shadowMargins), m_blurRadius(blurRadius),
      m_shadowColor(shadowColor), m_shadowOffset(shadowOffset)
{
    setContentsMargins(shadowMargins);
    setWindowFlags(Qt::FramelessWindowHint);
    m_content = new ContentWidget(this);
    // Without a compositing manager the shadow's margin would show black: the window is cut
    // to its body there.
    quarn::os::WindowShadow::apply(this, m_content, qreal(blurRadius), shadowColor, shadowOffset, 3);
    m_content->setStyleSheet(
        QStringLiteral("QWidget{ border:1px solid #767676; border-radius:3px; background-color:#ffffff;}"));
    m_content->show();
}

ShadowWidget::ShadowWidget(int /*mode*/, QWidget* parent, int marginLeft, int marginTop, int marginRight,
                           int marginBottom, int blurRadius, QColor shadowColor, int shadowOffset)
    : ShadowWidget(parent, QMargins(marginLeft, marginTop, marginRight, marginBottom), blurRadius, shadowColor,
                   shadowOffset)
{
}

ShadowWidget::~ShadowWidget() = default;

void ShadowWidget::paintContent(QPainter* /*painter*/, const QRect& /*contentRect*/) {}

void ShadowWidget::resizeContent(const QRect& /*contentRect*/) {}

QRect ShadowWidget::contentsRectOf(const QWidget* widget) { return widget ? widget->contentsRect() : QRect(); }

void ShadowWidget::resizeEvent(QResizeEvent* event)
{
    if (m_content)
        m_content->setGeometry(contentsRect());
    QDialog::resizeEvent(event);
}

void ShadowWidget::mousePressEvent(QMouseEvent* event)
{
    onMousePress(event);
    QWidget::mousePressEvent(event);
}

void ShadowWidget::mouseMoveEvent(QMouseEvent* event)
{
    onMouseMove(event);
    QWidget::mouseMoveEvent(event);
}

void ShadowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    onMouseRelease(event);
    QWidget::mouseReleaseEvent(event);
}
