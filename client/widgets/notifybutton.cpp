#include "notifybutton.h"

#include <QPainter>

namespace {
constexpr int kBadgeSize = 16;
} // namespace

NotifyButton::NotifyButton(QWidget* parent)
    : AdvancePushButton(parent)
    , m_font(QStringLiteral("Tahoma"), 9)
{
    setCheckable(true);
    updateBadge();
    setFont(m_font);
}

void NotifyButton::updateBadge()
{
    if (count >= 100)
        m_badgeText = QStringLiteral("99+");
    else if (count <= 0)
        m_badgeText.clear();
    else
        m_badgeText = QString::number(count);
    m_badgeTextWidth = QFontMetrics(m_font).horizontalAdvance(m_badgeText);
    // The badge follows updateBadge, not every write of count.
    m_shownCount = count;
    update();
}

QRect NotifyButton::badgeTextRect() const
{
    const QRect badge(width() - 17, 0, kBadgeSize, kBadgeSize);
    const int inset = (kBadgeSize - m_badgeTextWidth) / 2;
    return badge.adjusted(inset, 0, -inset, 0);
}

void NotifyButton::paintEvent(QPaintEvent* event)
{
    AdvancePushButton::paintEvent(event);
    if (m_shownCount < 1 || m_badgeText.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#069fee")));
    painter.drawRoundedRect(QRect(width() - 17, 0, kBadgeSize, kBadgeSize), 8, 8);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(badgeTextRect(), Qt::AlignLeft | Qt::AlignVCenter, m_badgeText);
}
