#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button drawn from a normal and a hover picture, with a divider line or a hover frame.
class ImageButtonNormal : public QPushButton
{
    Q_OBJECT

public:
    ImageButtonNormal(QWidget* parent = nullptr, bool lineMode = false) : QPushButton(parent), m_lineMode(lineMode) {}
    void setPixmap(const QPixmap& picture) { m_normal = picture; }
    void setHoverPixmap(const QPixmap& picture) { m_hover = picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hover;
    bool m_lineMode;
};
