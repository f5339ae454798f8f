#include "notichildgameactivitywidget.h"

#include "qnotilistwidget.h"

#include "client/webapi/serviceenvironment.h"

NotiChildGameActivityWidget::NotiChildGameActivityWidget(QWidget* parent, NotiWidget* owner)
    : NotiChildWidget(parent, owner, tr("This service will come soon."), QString())
{
}

int NotiChildGameActivityWidget::updateList(NotiWidget*)
{
    list()->clear();
    chkBlank();
    return list()->count();
}

QString NotiChildGameActivityWidget::getShowAllUrl()
{
    return serviceEnvironment().memberGeneralNotiUrl;
}
