#include "cmacroviewdlg.h"

#include "chatfont.h"

#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/popupmanager.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

CMacroViewDlg::CMacroViewDlg(QWidget* parent, const std::list<MacroInfo>& items)
    : ShadowWidget(1, parent, 6, 6, 6, 6, 14, QColor(0, 0, 0, 160), 0), m_items(items), m_close(nullptr), m_list(nullptr)
{
    PopUpManager::Instance()->addPopUp(this);
    setFont(chatFont());
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const QMargins margins = shadowMargins();
    setMoveRect(QRect(margins.left(), margins.top(), 270, 39));
    resize(kWidth, kHeight);

    QWidget* body = contentWidget();
    m_close = new QPushButton(body);
    m_list = new CMacroManageCtrl(body);
    connect(m_close, &QPushButton::clicked, this, &CMacroViewDlg::slot_CloseDlg);
    connect(m_list, &CMacroManageCtrl::signal_ClickMacroItem, this, &CMacroViewDlg::slot_ClickMacroItem);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setGeometry(233, 9, 23, 22);
    m_list->setGeometry(1, 39, 268, 163);
    m_list->setFont(chatFont(12));
    m_list->update();
    m_list->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(HV::MessengerUI::CSS::closeButtonStyle());
    for (const MacroInfo& macro : m_items)
        m_list->addItem(ItemInfo(macro));
}

CMacroViewDlg::~CMacroViewDlg() { PopUpManager::Instance()->removePopUp(this); }

QPoint CMacroViewDlg::placeInside(const QPoint& click, const QSize& size, const QRect& available)
{
    QPoint place = click;
    if (place.x() + size.width() > available.right() + 1)
        place.setX(available.right() + 1 - size.width());
    if (place.y() + size.height() > available.bottom() + 1)
        place.setY(available.bottom() + 1 - size.height());
    return place;
}

void CMacroViewDlg::paintTitle(QPainter* painter, const QFont& base, const QPoint& baseline, const QString& text,
                               int lineY, int lineRight)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    QFont title = base;
    title.setPixelSize(14);
    title.setWeight(QFont::Bold);
    painter->setFont(title);
    painter->setPen(QColor(QStringLiteral("#333333")));
    painter->drawText(baseline, text);
    painter->setPen(QColor(QStringLiteral("#D1D1D1")));
    painter->drawLine(1, lineY, lineRight, lineY);
}

void CMacroViewDlg::paintContent(QPainter* painter, const QRect&)
{
    paintTitle(painter, font(), QPoint(20, 26), tr("SHORT SELECTION"), 38, 268);
}

void CMacroViewDlg::slot_CloseDlg()
{
    emit signal_CloseDlg();
    close();
}

void CMacroViewDlg::slot_ClickMacroItem(ItemInfo& item)
{
    MacroInfo chosen(item.first, item.second);
    emit signal_ClickMacroItem(chosen);
    close();
}

void CMacroViewDlg::mousePressEvent(QMouseEvent* event) { ShadowWidget::mousePressEvent(event); }
void CMacroViewDlg::mouseMoveEvent(QMouseEvent* event) { ShadowWidget::mouseMoveEvent(event); }
void CMacroViewDlg::mouseReleaseEvent(QMouseEvent* event) { ShadowWidget::mouseReleaseEvent(event); }

void CMacroViewDlg::focusOutEvent(QFocusEvent* event)
{
    ShadowWidget::focusOutEvent(event);
    if (!isActiveWindow())
        close();
}

bool CMacroViewDlg::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close();
    return ShadowWidget::event(event);
}
