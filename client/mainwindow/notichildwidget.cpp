#include "notichildwidget.h"

#include "notilistitemwidget.h"
#include "notiwidget.h"
#include "qnotilistwidget.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qautohidescrollbar.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyleOption>

NotiChildWidget::NotiChildWidget(QWidget* parent, NotiWidget* owner, const QString& emptyText, const QString& showAllText)
    : QWidget(parent)
    , m_empty(new QLabel(emptyText, this))
    , m_showAll(new AdvancePushButton(showAllText, this))
    , m_list(new QNotiListWidget(this))
    , m_waitingLabel(new QLabel(this))
    , m_owner(owner)
    , m_scrollBar(new QAutoHideScrollBar(Qt::Vertical, m_list))
{
    m_showAll->setFlat(true);
    m_showAll->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:#ffffff; font:8pt; color:#999999;} QPushButton:hover{color:#666666; "
        "text-decoration: underline;} QPushButton:pressed{color:#bdbdbd; text-decoration: underline;}"));
    m_showAll->setCursor(Qt::PointingHandCursor);
    connect(m_showAll, &QPushButton::clicked, this, &NotiChildWidget::onClickedShowAll);
    m_scrollBar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:11px; border:none; border-radius:4px; background:#ffffff; margin:15px 3px 15px 0px;} "
        "QScrollBar::handle:vertical {background:#666; border-radius:4px; min-height:20px;} "
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height:0px;} "
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background:#000000;}"));
    m_list->setVerticalScrollBar(m_scrollBar);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(false);
    m_list->setStyleSheet(QStringLiteral(
                              "QListWidget{background:#ffffff; border:none; outline:none;} QListWidget::item{color:transparent; "
                              "font-family:\"%1\";} QListWidget::item:hover{background:#f6f6f6;} "
                              "QListWidget::item:selected{background:#f2f2f2;}")
                              .arg(tr("Arial")));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font:bold 10pt; color:#666666; border:none;"));
    m_waitingLabel->setAlignment(Qt::AlignCenter);
    m_waitingLabel->setMovie(new QMovie(QStringLiteral(":/MainWindow/resource/main/waiting.gif"), QByteArray(), m_waitingLabel));
    if (owner) {
        installEventFilter(owner);
        m_empty->installEventFilter(owner);
        m_list->installEventFilter(owner);
    }
    startWaiting();
}

NotiListItemWidget* NotiChildWidget::itemWidget(int row) const
{
    QListWidgetItem* item = m_list->item(row);
    return item ? qobject_cast<NotiListItemWidget*>(m_list->itemWidget(item)) : nullptr;
}

void NotiChildWidget::addItem(QListWidgetItem* item, NotiListItemWidget* widget)
{
    item->setSizeHint(QSize(widget->width(), widget->height() + 1));
    m_list->addItem(item);
    m_list->setItemWidget(item, widget);
}

void NotiChildWidget::startWaiting()
{
    m_waiting = true;
    m_empty->hide();
    m_showAll->hide();
    m_list->hide();
    m_waitingLabel->show();
    m_waitingLabel->movie()->start();
}

void NotiChildWidget::stopWaiting()
{
    m_waiting = false;
    chkBlank();
}

void NotiChildWidget::chkBlank()
{
    if (m_waiting) {
        m_empty->hide();
        m_showAll->hide();
        m_list->hide();
        m_waitingLabel->show();
        return;
    }
    m_waitingLabel->movie()->stop();
    m_waitingLabel->hide();
    const bool empty = m_list->count() == 0;
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
    m_showAll->setVisible(!empty && !m_showAll->text().isEmpty());
}

void NotiChildWidget::onClickedShowAll()
{
    const QString url = getShowAllUrl();
    if (!url.isEmpty())
        CommandFacade::Instance().gotoURLSSO(url);
    if (m_owner)
        m_owner->close();
}

void NotiChildWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_list->isVisible() && m_list->count() > 0) {
        painter.setPen(QColor(QStringLiteral("#ebebeb")));
        painter.drawLine(15, 254, width() - 16, 254);
    }
}

void NotiChildWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_list->setGeometry(0, 0, w, h - 26);
    m_waitingLabel->setGeometry(0, 0, w, h - 30);
    const int tw = m_showAll->fontMetrics().horizontalAdvance(m_showAll->text());
    m_showAll->setGeometry((w - tw - 14) / 2 - 10, 255, tw + 26, 30);
    m_empty->setGeometry(20, 0, w - 40, h - 50);
}
