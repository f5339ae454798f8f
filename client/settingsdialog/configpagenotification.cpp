#include "configpagenotification.h"

#include "configgroupwidget.h"
#include "client/settings/confignoti.h"

#include "client/webapi/remotelog.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>

namespace {

constexpr int kGroupX = 30;
constexpr int kRowGap = 8;

bool isOn(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

} // namespace

ConfigPageNotification::ConfigPageNotification(conf::ConfigNoti* section, QWidget* parent)
    : ConfigDirtyChk(parent)
    , m_section(section)
{
    m_soundGroup = new ConfigGroupWidget(tr("Notification Sound"), QString(), this);
    m_sound = m_soundGroup->addCheckBox(tr("Sound when noti"), m_section->notiSound, QString());
    m_soundGroup->move(kGroupX, 30);
    connect(m_sound, &QCheckBox::stateChanged, this, &ConfigPageNotification::setDirty);

    m_noticeGroup = new ConfigGroupWidget(tr("Notifications"), QString(), this);
    m_follow = addNotice(tr("Someone follow me"), m_section->notiFollow);
    m_comment = addNotice(tr("Someone comment my post"), m_section->notiComment);
    m_like = addNotice(tr("Someone comment like at my post"), m_section->notiLike);
    m_share = addNotice(tr("Others share my posts"), m_section->notiSharePost);
    m_tag = addNotice(tr("Other tag me"), m_section->notiPostTag);
    m_friendRequest = addNotice(tr("Receive friend request"), m_section->notiFriendRequest);
    m_requestAccepted = addNotice(tr("When the friend request is accepted"), m_section->notiFriendRequestIsAccepted);
    const int y = m_soundGroup->groupHeight() + 60;
    m_noticeGroup->move(kGroupX, y);

    setFixedHeight(y + m_noticeGroup->groupHeight() + 45);
    setViewSize(419, 335);
    m_noticeGroup->titleLabel()->setToolTip(tr("select notifications to receive"));
    for (ConfigGroupWidget* group : {m_soundGroup, m_noticeGroup})
        group->setFixedWidth(qMax(0, width() - kGroupX));
}

QCheckBox* ConfigPageNotification::addNotice(const QString& text, bool checked)
{
    QCheckBox* box = m_noticeGroup->addCheckBox(text, checked, QString());
    m_noticeGroup->addSpacing(kRowGap);
    connect(box, &QCheckBox::stateChanged, this, &ConfigPageNotification::setDirty);
    return box;
}

void ConfigPageNotification::revertChange()
{
    m_sound->setChecked(m_section->notiSound);
    m_follow->setChecked(m_section->notiFollow);
    m_comment->setChecked(m_section->notiComment);
    m_like->setChecked(m_section->notiLike);
    m_share->setChecked(m_section->notiSharePost);
    m_tag->setChecked(m_section->notiPostTag);
    m_friendRequest->setChecked(m_section->notiFriendRequest);
    m_requestAccepted->setChecked(m_section->notiFriendRequestIsAccepted);
}

bool ConfigPageNotification::saveChange()
{
    m_section->notiSound = isOn(m_sound);
    m_section->notiFollow = isOn(m_follow);
    m_section->notiComment = isOn(m_comment);
    m_section->notiLike = isOn(m_like);
    m_section->notiSharePost = isOn(m_share);
    // One box stands for tags in posts and in replies alike.
    m_section->notiPostTag = isOn(m_tag);
    m_section->notiReplyTag = isOn(m_tag);
    m_section->notiFriendRequest = isOn(m_friendRequest);
    m_section->notiFriendRequestIsAccepted = isOn(m_requestAccepted);
    sendAlarmLog();
    return true;
}

void ConfigPageNotification::sendAlarmLog() const
{
    const conf::ConfigNoti& s = *m_section;
    RemoteLog::Instance().sendLog(QStringLiteral("set.alarm"),
                                  QJsonObject{{QStringLiteral("alarm_notiSound"), s.notiSound},
                                              {QStringLiteral("alarm_notiFollow"), s.notiFollow},
                                              {QStringLiteral("alarm_notiComment"), s.notiComment},
                                              {QStringLiteral("alarm_notiLike"), s.notiLike},
                                              {QStringLiteral("alarm_notiSharePost"), s.notiSharePost},
                                              {QStringLiteral("alarm_notiPostTag"), s.notiPostTag},
                                              {QStringLiteral("alarm_notiReplyTag"), s.notiReplyTag},
                                              {QStringLiteral("alarm_notiFriendRequest"), s.notiFriendRequest},
                                              {QStringLiteral("alarm_notiFriendRequestIsAccepted"),
                                               s.notiFriendRequestIsAccepted}});
}

void ConfigPageNotification::resizeEvent(QResizeEvent* event)
{
    for (ConfigGroupWidget* group : {m_soundGroup, m_noticeGroup})
        group->setFixedWidth(qMax(0, width() - kGroupX));
    ConfigDirtyChk::resizeEvent(event);
}
