#include "homeminwidget.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/imediator.h"
#include "messenger/core/messengercontext.h"

#include <QDateTime>
#include <QDebug>
#include <QString>

namespace HV {
namespace MessengerUI {

HomeMinWidget::HomeMinWidget(QWidget* parent, HVMsgLibInterface* bridge) : HomeWidget(parent, bridge)
{
    if (!bridge)
        return;
    connect(bridge, &HVMsgLibInterface::signal_OnDisconnectResult, this, &HomeMinWidget::slot_OnDisconnectResult);
    connect(bridge, &HVMsgLibInterface::signal_OnFriendAddRequest, this, &HomeMinWidget::slot_OnFriendAddRequest);
    connect(bridge, &HVMsgLibInterface::signal_OnFriendAdded, this, &HomeMinWidget::slot_OnFriendAdded);
    connect(bridge, &HVMsgLibInterface::signal_OnFriendRemoved, this, &HomeMinWidget::slot_OnFriendRemoved);
}

void HomeMinWidget::slot_OnDisconnectResult(const std::string& result)
{
    if (result == "Replaced by new connection") {
        if (IMediator* m = getMessengerContext()->mediator)
            m->onDuplicateLogin();
    }
    qDebug() << "slot_OnDisconnectResult :: " << QString::fromStdString(result);
}

void HomeMinWidget::slot_OnFriendAddRequest(const std::string& id, const std::wstring& nickName,
                                            const std::string& createTime)
{
    IMediator* m = getMessengerContext()->mediator;
    if (!m)
        return;
    bool ok = false;
    const qint64 stamp = QString::fromStdString(createTime).toLongLong(&ok);
    // The request's time comes in milliseconds from the platform and in seconds from our own
    // messaging layer; a value in seconds would lie beyond the year 5000 read as milliseconds.
    constexpr qint64 kFirstMillisecondValue = 100000000000LL;
    const long long seconds = !ok ? QDateTime::currentSecsSinceEpoch()
                                  : stamp >= kFirstMillisecondValue ? stamp / 1000 : stamp;
    const std::string nick = QString::fromStdWString(nickName).toStdString();
    m->requestSubscript(id.c_str(), int(id.size()), nick.c_str(), int(nick.size()), seconds);
}

void HomeMinWidget::slot_OnFriendAdded(const std::string& id)
{
    IMediator* m = getMessengerContext()->mediator;
    if (!m || !bridge() || !bridge()->GetFriendData())
        return;
    const HV::Messenger::FriendMap* friends = bridge()->GetFriendData();
    const auto found = friends->find(id);
    if (found != friends->end() && found->second.relation == HV::Messenger::RELATION_FRIEND)
        m->requestSubscriptAck(id.c_str(), int(id.size()), true);
}

void HomeMinWidget::slot_OnFriendRemoved(const std::string& id)
{
    if (IMediator* m = getMessengerContext()->mediator)
        m->requestSubscriptAck(id.c_str(), int(id.size()), false);
}

} // namespace MessengerUI
} // namespace HV
