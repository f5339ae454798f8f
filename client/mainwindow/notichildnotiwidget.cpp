#include "notichildnotiwidget.h"

#include "notilistnotiitemwidget.h"
#include "notimanager.h"
#include "qnotilistwidget.h"

#include "mainwindow.h"

#include <QTimer>

#include <algorithm>

NotiChildNotiWidget::NotiChildNotiWidget(QWidget* parent, NotiWidget* owner)
    : NotiChildWidget(parent, owner, tr("There is no notification."), tr("View All"))
{
}

int NotiChildNotiWidget::updateList(NotiWidget* owner)
{
    list()->clear();
    const NotiManager& store = NotiManager::Instance();
    QList<qint64> numbers = store.noticeKeys();
    std::sort(numbers.begin(), numbers.end(), std::greater<qint64>());
    for (const qint64 number : numbers.mid(0, kMaxItems)) {
        auto* item = new QListWidgetItem;
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->setData(Qt::UserRole, number);
        item->setData(Qt::DisplayRole, number);
        auto* widget = new NotiListNotiItemWidget(this, owner);
        widget->setMemoData(*store.notice(number));
        addItem(item, widget);
    }
    chkBlank();
    return list()->count();
}

QString NotiChildNotiWidget::getShowAllUrl()
{
    if (MainWindow* window = MainWindow::registered())
        QTimer::singleShot(0, window, &MainWindow::setNotiNotiReadAll);
    NotiManager& store = NotiManager::Instance();
    for (const qint64 number : store.noticeKeys())
        store.setNoticeRead(number);
    return QString();
}
