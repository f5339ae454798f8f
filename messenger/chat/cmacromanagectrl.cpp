#include "cmacromanagectrl.h"

#include "qdublebufferpainter.h"

#include <QMouseEvent>
#include <QPainter>

CMacroManageCtrl::CMacroManageCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

CMacroManageCtrl::~CMacroManageCtrl() = default;

void CMacroManageCtrl::addItem(ItemInfo item)
{
    const int top = m_items.empty() ? 0 : m_items.back().rect.bottom() + 1;
    const int height = m_items.empty() ? kRowHeight : kRowHeight;
    item.rect = QRect(QPoint(0, top), QPoint(width() - 1, top + height - 1));
    m_items.push_back(std::move(item));
    update();
}

const ItemInfo* CMacroManageCtrl::itemAt(const QPoint& point) const
{
    for (const ItemInfo& item : m_items) {
        if (item.rect.contains(point))
            return &item;
    }
    return nullptr;
}

QString CMacroManageCtrl::rowText(const ItemInfo& item, int width) const
{
    const QString text = QString::fromStdString(item.first) + QStringLiteral(" < ") + QString::fromStdString(item.second)
                         + QStringLiteral(" >");
    return fontMetrics().elidedText(text, Qt::ElideRight, width - 22);
}

void CMacroManageCtrl::paintRow(QPainter& painter, const ItemInfo& item, const QPoint& mouse)
{
    const QString text = rowText(item, item.rect.width());
    if (item.rect.contains(mouse))
        painter.fillRect(item.rect, QColor(QStringLiteral("#F6F6F6")));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#666666")));
    painter.drawText(item.rect.topLeft() + QPoint(20, 20), text);
    painter.setPen(QColor(QStringLiteral("#F1F1F1")));
    painter.drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
}

void CMacroManageCtrl::paintEvent(QPaintEvent*)
{
    QPainter target(this);
    QDubleBufferPainter painter(&target, size());
    QFont font = this->font();
    font.setWeight(QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    const QPoint mouse = underMouse() ? mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    for (const ItemInfo& item : m_items) {
        painter.setFont(font);
        paintRow(painter, item, mouse);
    }
}

void CMacroManageCtrl::mouseMoveEvent(QMouseEvent* event)
{
    update();
    QWidget::mouseMoveEvent(event);
}

void CMacroManageCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        for (ItemInfo& item : m_items) {
            if (item.rect.contains(event->pos())) {
                emit signal_ClickMacroItem(item);
                return;
            }
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}
