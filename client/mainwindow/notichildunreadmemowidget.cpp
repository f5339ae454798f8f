#include "notichildunreadmemowidget.h"

#include "notilistunreadmemoitemwidget.h"
#include "notimanager.h"
#include "qnotilistwidget.h"

#include "mainwindow.h"
#include "client/webapi/serviceenvironment.h"

#include <QTimer>

#include <algorithm>

NotiChildUnreadMemoWidget::NotiChildUnreadMemoWidget(QWidget* parent, NotiWidget* owner)
    : NotiChildWidget(parent, owner, tr("There is no unread message."), QString())
{
}

int NotiChildUnreadMemoWidget::updateList(NotiWidget* owner)
{
    list()->clear();
    const NotiManager& store = NotiManager::Instance();
    QList<qint64> numbers = store.messageKeys();
    std::sort(numbers.begin(), numbers.end(), std::greater<qint64>());
    for (const qint64 number : numbers.mid(0, kMaxItems)) {
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, number);
        auto* widget = new NotiListUnreadMemoItemWidget(this, owner);
        widget->setMemoData(*store.message(number));
        addItem(item, widget);
    }
    chkBlank();
    return list()->count();
}

QString NotiChildUnreadMemoWidget::getShowAllUrl()
{
    if (MainWindow* window = MainWindow::registered())
        QTimer::singleShot(0, window, &MainWindow::setNotiMemoRead);
    return serviceEnvironment().memberAbsenceMsgNotiUrl;
}
