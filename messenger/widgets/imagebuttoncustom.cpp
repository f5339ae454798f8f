#include "imagebuttoncustom.h"

#include <QPainter>

void ImageButtonCustom::setImage(int x, int second, const QString& filePath) { setImage(x, second, QPixmap(filePath)); }

void ImageButtonCustom::setImage(int x, int second, const QPixmap& picture)
{
    m_pictureX = x;
    m_pictureSecond = second;
    m_picture = picture;
}

void ImageButtonCustom::setTextStyle(int x, int second, const QString& text, const QFont& font, const QColor& colour)
{
    m_textX = x;
    m_textSecond = second;
    m_text = text;
    m_font = font;
    m_colour = colour;
    update();
}

void ImageButtonCustom::setText(const QString& text)
{
    m_text = text;
    update();
}

void ImageButtonCustom::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    int running = 8;
    {
        QPainter painter(this);
        if (!m_picture.isNull()) {
            painter.drawPixmap(m_pictureX, height() / 2 - m_picture.height() / 2, m_picture);
            running = m_picture.width() + 11;
        }
        if (!m_text.isEmpty()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(m_font);
            painter.setPen(m_colour);
            const QRect measured =
                painter.fontMetrics().boundingRect(rect(), Qt::AlignLeft | Qt::TextSingleLine, m_text);
            painter.drawText(QRect(m_textX, height() / 2 - measured.height() / 2, measured.width(), measured.height()),
                             Qt::AlignLeft | Qt::TextSingleLine, m_text);
            running += measured.width() + 9;
        }
    }
    if (width() != running)
        setFixedWidth(running);
}
