#include "qanibutton.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// Rises and falls once per loop, so a looping animation pulses instead of jumping back.
qreal riseAndFall(qreal x)
{
    return x <= 0.5 ? 2.0 * x : 2.0 * (1.0 - x);
}

constexpr double kFullyShown = 0.99999;

} // namespace

QAniButton::QAniButton(QWidget* parent)
    : AdvancePushButton(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(2000);
    m_animation->setLoopCount(-1);
    QEasingCurve curve;
    curve.setCustomType(riseAndFall);
    m_animation->setEasingCurve(curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void QAniButton::setImages(const QString& normal, const QString& hover, const QString& pressed)
{
    m_normal.load(normal);
    m_hover.load(hover);
    m_pressedImage.load(pressed);
}

void QAniButton::stopAnimation()
{
    if (m_animation->state() == QAbstractAnimation::Stopped)
        return;
    m_animation->stop();
    m_animation->setCurrentTime(0);
}

void QAniButton::enterEvent(QEvent* event)
{
    m_look = m_pressed ? Pressed : Hovered;
    emit mouseEntered();
    QWidget::enterEvent(event);
    update();
}

void QAniButton::leaveEvent(QEvent* event)
{
    m_look = m_pressed ? Hovered : Normal;
    emit mouseLeaved();
    QWidget::leaveEvent(event);
    update();
}

void QAniButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_look = Pressed;
    emit mousePress();
    QAbstractButton::mousePressEvent(event);
    update();
}

void QAniButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    // While the press grabs the mouse no leave arrives, so the release position decides.
    m_look = rect().contains(event->pos()) ? Hovered : Normal;
    emit mouseRelease();
    QAbstractButton::mouseReleaseEvent(event);
    update();
}

void QAniButton::paintEvent(QPaintEvent* event)
{
    if (m_animation->state() != QAbstractAnimation::Running) {
        QPushButton::paintEvent(event);
        return;
    }
    const double value = m_animation->currentValue().toDouble();
    if (value < kFullyShown)
        QPushButton::paintEvent(event);
    if (value > 0.0)
        paintOverlay(value);
}

const QPixmap& QAniButton::imageOfLook() const
{
    switch (m_look) {
    case Hovered:
        return m_hover;
    case Pressed:
        return m_pressedImage;
    default:
        return m_normal;
    }
}

void QAniButton::paintOverlay(double opacity)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    const QPixmap& image = imageOfLook();
    if (!image.isNull())
        painter.drawPixmap(0, 0, image);
    if (!text().isEmpty()) {
        painter.setOpacity(m_look == Pressed ? 0.6 : 0.9999999999);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}
