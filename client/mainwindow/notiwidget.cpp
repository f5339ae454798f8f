#include "notiwidget.h"

#include "notichildfriendwidget.h"
#include "notichildgameactivitywidget.h"
#include "notichildnotiwidget.h"
#include "notichildunreadmemowidget.h"
#include "notiheader.h"
#include "notimanager.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/widgets/dropshadow.h"
#include "mainwindow.h"
#include "client/settings/confignoti.h"
#include "client/settings/configstore.h"
#include "client/settings/configstoresource.h"
#include "client/webapi/serviceenvironment.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {


} // namespace

NotiWidget::NotiWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new QWidget(this))
    , m_header(new NotiHeader(this))
    , m_stack(new QStackedWidget(m_frame))
    , m_title(new QLabel(tr("Notification"), m_header))
    , m_more(new QPushButton(m_header))
{
    setWindowFlags(Qt::Dialog | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setContentsMargins(7, 7, 7, 7);
    m_frame->setContentsMargins(0, 0, 0, 0);
    m_frame->setStyleSheet(QStringLiteral("background:#ffffff; color:#333333; border:1px solid #555555;"));
    addDropShadow(m_frame);
    m_header->setStyleSheet(QStringLiteral("background:#ffffff; border:none;"));
    m_stack->setStyleSheet(QStringLiteral("border:none; background:#ffffff; color:#666666; font-size:9pt; font-weight:normal;"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setStyleSheet(QStringLiteral("background:#ffffff; border:none; color:#333333; font-size:10pt; font-weight:normal;"));
    m_more->setFlat(true);
    m_more->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent; border:none; border-image:url(:/MainWindow/resource/main/btn_noticemore_nor.png);} "
        "QPushButton:hover{border-image:url(:/MainWindow/resource/main/btn_noticemore_hover);} "
        "QPushButton:pressed{border-image:url(:/MainWindow/resource/main/btn_noticemore_pressed.png);}"));
    const QPixmap morePicture(QStringLiteral(":/MainWindow/resource/main/btn_noticemore_nor.png"));
    if (!morePicture.isNull())
        m_more->setFixedSize(morePicture.size());
    m_more->setCursor(Qt::PointingHandCursor);
    connect(m_more, &QPushButton::clicked, this, &NotiWidget::onClickedMoreBtn);

    m_stack->addWidget(new NotiChildFriendWidget(m_stack, this));
    m_stack->addWidget(new NotiChildNotiWidget(m_stack, this));
    m_stack->addWidget(new NotiChildGameActivityWidget(m_stack, this));
    m_stack->addWidget(new NotiChildUnreadMemoWidget(m_stack, this));
    m_stack->setCurrentIndex(1);
    m_currentPage = 1;
    connect(m_header->group(), &QButtonGroup::idPressed, this, &NotiWidget::onClickedHeader);

    const NotiManager& store = NotiManager::Instance();
    m_header->setFriendCount(store.newCount(NotiManager::FriendRequests));
    m_header->setNotiCount(store.newCount(NotiManager::Notices));
    m_header->setGameCount(0);
    m_header->setUnreadMsgCount(0);
    m_frame->installEventFilter(this);
    setFixedSize(300, 365);
}

bool NotiWidget::friendRequestsShown()
{
    const conf::ConfigStore* config = ConfigStoreSource::store();
    return !config || config->noti()->notiFriendRequest;
}

NotiChildWidget* NotiWidget::page(int index) const
{
    return qobject_cast<NotiChildWidget*>(m_stack->widget(index));
}

void NotiWidget::refreshPages(bool waiting)
{
    if (waiting) {
        for (int i = 0; i < m_stack->count(); ++i)
            page(i)->startWaiting();
    }
    for (int i = 0; i < m_stack->count(); ++i)
        page(i)->updateList(this);
}

void NotiWidget::setWaiting(bool waiting)
{
    for (int i = 0; i < m_stack->count(); ++i) {
        if (waiting)
            page(i)->startWaiting();
        else
            page(i)->stopWaiting();
    }
}

void NotiWidget::onClickedHeader(int nSel)
{
    m_stack->setCurrentIndex(nSel);
    m_currentPage = nSel;
}

void NotiWidget::onClickedMoreBtn()
{
    close();
    const QString url = serviceEnvironment().memberGeneralNotiUrl;
    if (!url.isEmpty())
        CommandFacade::Instance().gotoURLSSO(url);
}

bool NotiWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched != this)
        QCoreApplication::postEvent(this, new QFocusEvent(QEvent::FocusOut));
    return QWidget::eventFilter(watched, event);
}

void NotiWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!isActiveWindow()) {
        if (MainWindow* window = MainWindow::registered())
            window->onFocusOutNotiWidget();
    }
}

void NotiWidget::paintEvent(QPaintEvent*)
{
}

void NotiWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(contentsRect());
    m_header->setGeometry(8, 8, 284, 64);
    m_stack->setGeometry(1, 65, 284, 280);
    m_title->setGeometry(15, 10, 100, 20);
    m_more->move(249, 5);
}

void NotiWidget::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (MainWindow* window = MainWindow::registered()) {
        QMetaObject::invokeMethod(window, [window] { window->onUpdateNotiCount(0); }, Qt::QueuedConnection);
        window->onFocusOutNotiWidget();
    }
}
