#include "notilistunreadmemoitemwidget.h"

#include "notimanager.h"
#include "notiwidget.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/webapi/serviceenvironment.h"

NotiListUnreadMemoItemWidget::NotiListUnreadMemoItemWidget(QWidget* parent, NotiWidget* owner)
    : NotiListItemWidget(parent, owner)
{
}

QString NotiListUnreadMemoItemWidget::getMessage(int, int memoSq)
{
    const MemoInfo* memo = NotiManager::Instance().message(memoSq);
    const QString text = memo && memo->post ? memo->post->message : QString();
    return QStringLiteral("<span style=\"color:#dadde6; font-size:9pt;\"><b>%1</b></span>").arg(text.toHtmlEscaped());
}

QString NotiListUnreadMemoItemWidget::getTypeName()
{
    return tr("Message");
}

void NotiListUnreadMemoItemWidget::execute()
{
    NotiManager& store = NotiManager::Instance();
    const qint64 memoSq = m_data.toLongLong();
    if (const MemoInfo* memo = store.message(memoSq)) {
        const QString link = memo->targetLink;
        store.setMessageRead(memoSq);
        const bool none = link.isEmpty() || link.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
        CommandFacade::Instance().gotoURLSSO(none ? serviceEnvironment().memberAbsenceMsgNotiUrl : link);
    }
    if (owner())
        owner()->close();
}
