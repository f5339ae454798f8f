#include "notilistnotiitemwidget.h"

#include "notimanager.h"
#include "notiwidget.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "mainwindow.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapiuserinfo.h"

#include <QJsonObject>

namespace {

QString nicknameOf(const QString& memberId)
{
    QString nickname;
    QString picture;
    if (WebapiUserinfo::Instance().getMemberProfile(memberId, nickname, picture) != 0)
        return NotiListNotiItemWidget::tr("Unknown User");
    return nickname;
}

QString bold(const QString& names, const char* size)
{
    return QStringLiteral("<span style=\"color:#333333; font-weight:bold; font-size:%2; \">%1</span>")
        .arg(names, QLatin1String(size));
}

bool hasCountedForm(int memoType)
{
    return memoType == 1 || memoType == 6 || memoType == 14 || memoType == 15;
}

} // namespace

NotiListNotiItemWidget::NotiListNotiItemWidget(QWidget* parent, NotiWidget* owner)
    : NotiListItemWidget(parent, owner)
{
}

QString NotiListNotiItemWidget::sentence(int memoType, int userCount, const QString& names, const QString& plainMessage)
{
    const bool several = userCount > 2;
    const QString extra = QString::number(userCount - 2);
    switch (memoType) {
    case 1:
        return several ? tr("%1 person in addition to %2 has subscribed to you.").arg(extra, names)
                       : tr("%1 has subscribed to you.").arg(names);
    case 6:
        return several ? tr("%1 person in addition to %2 writes a comment to your feed.").arg(extra, names)
                       : tr("%1 writes a comment to your feed.").arg(names);
    case 13:
        return tr("%1 accepted a friend request.").arg(names);
    case 14:
        return several ? tr("%1 person in addition to %2 likes your feed.").arg(extra, names)
                       : tr("%1 likes your feed.").arg(names);
    case 15:
        return several ? tr("%1 person in addition to %2 has shared your feed in own timeline.").arg(extra, names)
                       : tr("%1 has shared your feed in own timeline.").arg(names);
    case 16:
        return tr("Your feed blocked automatically because it was reported more than 20 times. For more information, "
                  "please contact the Customer Center.");
    case 17:
        return tr("%1 mentions you in a post.").arg(names);
    case 18:
        return tr("%1 mentions you in a comment.").arg(names);
    default:
        return plainMessage.toHtmlEscaped();
    }
}

QString NotiListNotiItemWidget::getMessage(int memoType, int memoSq)
{
    const MemoInfo* memo = NotiManager::Instance().notice(memoSq);
    const int userCount = memo && memo->post ? memo->post->userCount : 0;
    const QStringList users = memo && memo->post ? memo->post->userList : QStringList();
    const QString message = memo && memo->post ? memo->post->message : QString();
    const QString name = nicknameOf(memo ? memo->departmentId : QString());
    QString names;
    if (hasCountedForm(memoType)) {
        QStringList listed;
        for (int i = 0; i < qMin(qMin(userCount, 2), users.size()); ++i)
            listed << nicknameOf(users.at(i)).toHtmlEscaped();
        names = bold(listed.isEmpty() ? name.toHtmlEscaped() : listed.join(QLatin1Char(',')), "9pt");
    } else {
        names = bold(name.toHtmlEscaped(), "12px");
    }
    return QStringLiteral("<span style=\"color:#666666; font-size:9pt; \">%1</span>")
        .arg(sentence(memoType, userCount, names, message));
}

QString NotiListNotiItemWidget::getTypeName()
{
    return tr("Noti");
}

void NotiListNotiItemWidget::execute()
{
    NotiManager& store = NotiManager::Instance();
    const qint64 memoSq = m_data.toLongLong();
    MainWindow* window = MainWindow::registered();
    if (const MemoInfo* memo = store.notice(memoSq)) {
        const int memoType = memo->memoType;
        const QString link = memo->targetLink;
        if (!memo->read && window)
            window->setNotiNotiRead(memoSq);
        const bool none = link.isEmpty() || link.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
        CommandFacade::Instance().gotoURLSSO(none ? serviceEnvironment().memberGeneralNotiUrl : link);
        store.setNoticeRead(memoSq);
        RemoteLog::Instance().sendLog(QStringLiteral("alarm.check"),
                                      QJsonObject{{QStringLiteral("memo_type"), memoType}, {QStringLiteral("memo_url"), link}});
    }
    if (window)
        QMetaObject::invokeMethod(window, [window] { window->onUpdateNotiCount(0); }, Qt::QueuedConnection);
}
