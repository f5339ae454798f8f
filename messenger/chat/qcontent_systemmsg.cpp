#include "qcontent_systemmsg.h"

#include <QPainter>
#include <QTextOption>

QContent_SystemMsg::QContent_SystemMsg(QWidget* parent) : QContent(parent) {}

QContent_SystemMsg::~QContent_SystemMsg() = default;

QSize QContent_SystemMsg::layoutContent(const QRect& available)
{
    const QString text = info() ? info()->text : QString();
    const QSize t = textSize(m_systemFont, text, available.adjusted(20, 0, -20, 0));
    const QSize size(available.width(), t.height() + 10);
    setFixedSize(size);
    return size;
}

void QContent_SystemMsg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor band(QStringLiteral("#E9ECF2"));
    painter.setPen(band);
    painter.setBrush(band);
    painter.drawRect(rect());
    if (info() && !info()->text.isEmpty()) {
        painter.setPen(QColor(QStringLiteral("#8A8E92")));
        painter.setFont(m_systemFont);
        // Lines break between words, as the height was measured; only a word wider than the
        // band breaks inside. (The two wrap flags of drawText together break anywhere.)
        QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(rect().adjusted(20, 0, -20, 0)), info()->text, option);
    }
}
