#pragma once

#include "advancepushbutton.h"

#include <QPixmap>

class QVariantAnimation;

// The game page's play button: three images of its own (normal, hovered, pressed) and a
// pulsing overlay of the current image while its animation runs.
class QAniButton : public AdvancePushButton
{
    Q_OBJECT

public:
    enum Look { Normal = 0, Hovered = 1, Pressed = 2 };

    explicit QAniButton(QWidget* parent = nullptr);

    void setImages(const QString& normal, const QString& hover, const QString& pressed);
    void stopAnimation();

    int look() const { return m_look; }
    QVariantAnimation* animation() const { return m_animation; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintOverlay(double opacity);
    const QPixmap& imageOfLook() const;

    QVariantAnimation* m_animation = nullptr;
    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressedImage;
    int m_look = Normal;
    bool m_pressed = false;
};
