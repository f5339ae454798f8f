#include "qimagebutton.h"

#include <QPainter>

QImageButton::QImageButton(QWidget* parent, const QString& caption) : QPushButton(parent), m_caption(caption)
{
    connect(this, &QPushButton::clicked, this, &QImageButton::slot_clicked);
}

QImageButton::~QImageButton() = default;

void QImageButton::slot_clicked() { emit signal_clicked(this); }

void QImageButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(0, geometry().bottom() - 18, width(), height()), Qt::AlignHCenter | Qt::AlignTop, m_caption);
}
