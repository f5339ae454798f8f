#include "qresizepushbutton.h"

#include <QPainter>

QResizePushButton::QResizePushButton(QWidget* parent) : QPushButton(parent)
{
    m_colours.fill(QColor(255, 255, 255));
    m_font.setWeight(QFont::Normal);
    m_font.setStyleStrategy(QFont::PreferAntialias);
    m_font.setPixelSize(13);
}

QResizePushButton::~QResizePushButton() = default;

std::unique_ptr<QPixmap> QResizePushButton::load(const QString& path)
{
    auto picture = std::make_unique<QPixmap>(path);
    if (picture->isNull())
        picture.reset();
    return picture;
}

void QResizePushButton::setImages(const QString& left, const QString& middle, const QString& right)
{
    m_left = load(left);
    m_middle = load(middle);
    m_right = load(right);
}

void QResizePushButton::setIcon(const QString& path, int x, int y)
{
    m_icon = load(path);
    if (m_icon && QPoint(x, y) != QPoint(0, 0))
        m_iconPos = std::make_unique<QPoint>(x, y);
}

void QResizePushButton::setTextColors(const QColor& first, const QColor& second, const QColor& third,
                                      const QColor& fourth)
{
    m_colours = {first, second, third, fourth};
}

void QResizePushButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int lw = m_left ? m_left->width() : 0;
    const int rw = m_right ? m_right->width() : 0;
    if (m_left)
        painter.drawPixmap(0, 0, *m_left);
    if (m_middle)
        painter.drawPixmap(QRect(lw, 0, width() - lw - rw, m_middle->height()), *m_middle);
    if (m_right)
        painter.drawPixmap(width() - rw, 0, *m_right);
    if (m_icon)
        painter.drawPixmap(m_iconPos ? *m_iconPos : QPoint(0, 0), *m_icon);
    painter.setFont(m_font);
    painter.setPen(m_colours[0]);
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignHCenter | Qt::AlignVCenter, text());
}
