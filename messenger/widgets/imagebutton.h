#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button that draws its normal or hover picture at its right edge.
class ImageButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ImageButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    void setPixmaps(const QPixmap& normal, const QPixmap& hover);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_hover;
};
