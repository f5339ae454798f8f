#include "advancepushbutton.h"

#include "platform/audio/soundeffect.h"

#include <QMouseEvent>

namespace {
const char kHoverSound[] = ":/MIRT/resource/sound/button_normal_hover.wav";
const char kClickSound[] = ":/MIRT/resource/sound/button_normal_click.wav";
constexpr double kVolume = 0.5;
} // namespace

AdvancePushButton::AdvancePushButton(QWidget* parent)
    : QPushButton(parent)
{
    connectSounds();
}

AdvancePushButton::AdvancePushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    connectSounds();
}

void AdvancePushButton::connectSounds()
{
    // A disabled button still sees the pointer cross it, but stays silent.
    connect(this, &AdvancePushButton::mouseEntered, this, [this] {
        if (isEnabled())
            playSoundEffect(QString::fromLatin1(kHoverSound), kVolume);
    });
    connect(this, &AdvancePushButton::mousePress, this, [this] {
        if (isEnabled())
            playSoundEffect(QString::fromLatin1(kClickSound), kVolume);
    });
}

void AdvancePushButton::enterEvent(QEvent* event)
{
    emit mouseEntered();
    QWidget::enterEvent(event);
}

void AdvancePushButton::leaveEvent(QEvent* event)
{
    emit mouseLeaved();
    QWidget::leaveEvent(event);
}

void AdvancePushButton::mousePressEvent(QMouseEvent* event)
{
    emit mousePress();
    QAbstractButton::mousePressEvent(event);
}

void AdvancePushButton::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseRelease();
    QAbstractButton::mouseReleaseEvent(event);
}
