#include "noticepanel.h"

#include "mainwindow.h"
#include "mainwindowsession.h"
#include "notimanager.h"
#include "notiwidget.h"
#include "qtitlewidget.h"

#include "client/webapi/remotelog.h"
#include "client/widgets/notifybutton.h"
#include "client/widgets/qzupopupbox.h"

#include <QJsonObject>
#include <QTimer>

NoticePanel::NoticePanel(MainWindow& window, QWidget* central)
    : QObject(&window)
    , m_window(window)
    , m_central(central)
{
}

void NoticePanel::buttonClickedNoti()
{
    if (m_notiButtonBusy)
        return;
    m_notiButtonBusy = true;
    if (!m_notiWidget) {
        m_notiWidget = new NotiWidget(m_central);
        connect(m_notiWidget, &NotiWidget::signalFriendRequest, this, &NoticePanel::onFriendReqMsgBox);
    }
    m_notiWidget->setWaiting(!m_notiLoaded);
    if (m_notiWidget->isVisible()) {
        m_notiWidget->hide();
        m_notiWidget->close();
        if (m_notiWidget) {
            m_notiWidget->deleteLater();
            m_notiWidget = nullptr;
        }
        m_notiButtonBusy = false;
        return;
    }
    setBellDown(true);
    m_notiWidget->refreshPages(false);
    if (!m_notiLoaded)
        m_notiWidget->setWaiting(true);
    const QPoint corner = m_window.mapToGlobal(QPoint(m_window.rect().right(), m_window.rect().top()));
    m_notiWidget->move(corner.x() - 350, corner.y() + 53);
    m_notiWidget->show();
    // The list closes when it loses the focus, so it must hold it first; a window the window
    // manager is told to leave alone is not activated by it.
    m_notiWidget->activateWindow();
    m_notiButtonBusy = false;
    RemoteLog::Instance().sendLog(QStringLiteral("gnb.alarm"), QJsonObject());
}

void NoticePanel::onFocusOutNotiWidget()
{
    if (m_notiWidget && m_notiWidget->isVisible()) {
        NotiWidget* list = m_notiWidget;
        m_notiWidget = nullptr;
        list->hide();
        list->close();
        list->deleteLater();
    }
    setBellDown(false);
}

void NoticePanel::closeList()
{
    if (m_notiWidget) {
        m_notiWidget->hide();
        m_notiWidget->close();
        setBellDown(false);
        qDebug("closeEvent ====== false");
    }
}

void NoticePanel::onFinishInitNoti()
{
    m_notiLoaded = true;
    if (m_notiWidget)
        m_notiWidget->setWaiting(false);
    applyBadge();
}

void NoticePanel::setBellDown(bool down)
{
    if (QTitleWidget* title = m_window.titleWidget()) {
        title->notiButton->setDown(down);
        title->setNotiChecked(down);
    }
}

void NoticePanel::applyBadge()
{
    setNotiCount(NotiManager::Instance().totalCount());
}

void NoticePanel::setNotiCount(int count)
{
    QTitleWidget* title = m_window.titleWidget();
    if (!title)
        return;
    title->notiButton->count = count;
    title->notiButton->updateBadge();
}

void NoticePanel::onUpdateNotiCount()
{
    NotiManager::Instance().requestMemoCount(MainWindowSession::memberNo());
    applyBadge();
}

void NoticePanel::addFriendRequest(const QString& senderId, const QString& nickname, qint64 timeSecs)
{
    if (!NotiWidget::friendRequestsShown())
        return;
    NotiManager& store = NotiManager::Instance();
    store.setNewCount(NotiManager::FriendRequests, store.newCount(NotiManager::FriendRequests) + 1);
    store.addFriendRequest(senderId, nickname, timeSecs * 1000);
    applyBadge();
}

void NoticePanel::activeFriendReqMsgBox(const QString& jid, const QString& nick)
{
    const QString shown = nick.isEmpty() ? jid : nick;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, jid, shown] {
        onFriendReqMsgBox(jid, shown);
        timer->deleteLater();
    });
    timer->start(10);
}

void NoticePanel::onFriendReqMsgBox(const QString& jid, const QString& txt)
{
    // The name is another member's text: escaped before it enters the box's rich text.
    const QString message = QStringLiteral("<span style=\"color:#f0562d; font-size:13px; \">%1<br/><br/></span>"
                                           "<span style=\"color:#666666; font-size:13px;\">%2</span>")
                                .arg(txt.toHtmlEscaped(),
                                     MainWindow::tr("I received a friend request. If you accept, you will be added to your friend list.")
                                         .toHtmlEscaped());
    QZupopupBox box(MainWindow::tr("Friend Request"), message, &m_window, false);
    box.setMessageFormat(Qt::RichText);
    box.addButton(2, MainWindow::tr("Accept"));
    box.setDefaultButton(MainWindow::tr("Accept"));
    box.addButton(3, MainWindow::tr("No"));
    const int answer = box.exec();
    QJsonObject info{{QStringLiteral("member_no"), jid}};
    NotiManager& store = NotiManager::Instance();
    if (answer != 2 && answer != 3) {
        store.setFriendRequestRead(jid);
        return;
    }
    const bool accepted = answer == 2;
    if (MessengerSession* messenger = MainWindowSession::messenger())
        messenger->responseSubscript(jid, accepted);
    info.insert(QStringLiteral("result"), accepted ? QStringLiteral("accept") : QStringLiteral("reject"));
    const int pending = store.newCount(NotiManager::FriendRequests);
    if (pending > 0)
        store.setNewCount(NotiManager::FriendRequests, pending - 1);
    store.setFriendRequestRead(jid);
    store.removeFriendRequest(jid);
    RemoteLog::Instance().sendLog(QStringLiteral("alarm.friend"), info);
}
