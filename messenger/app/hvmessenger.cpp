#include "hvmessenger.h"

#include "imediator.h"
#include "messengerwiring.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/qlocalconfig.h"

#include <QDebug>

namespace HV {
namespace MessengerUI {

HVMessenger::HVMessenger() : m_mediator(std::make_unique<IMediator>(nullptr, this)) { MessengerWiring::install(); }

// The mediator goes before the callbacks, so nothing in its teardown reaches a destroyed one.
HVMessenger::~HVMessenger() { m_mediator.reset(); }

void HVMessenger::Start(const std::string& userId, const std::string& accessToken, const std::string& refreshToken,
                        const int& expireIn)
{
    m_mediator->Start(userId, accessToken, refreshToken, expireIn);
}

void HVMessenger::End() { m_mediator->End(); }

void HVMessenger::SetLanguage(const std::string& code)
{
    QLocalConfig::Instance()->setLanguage(QString::fromStdString(code));
}

void HVMessenger::SetParentWidget(QWidget* minParent, QWidget* expandParent)
{
    m_mediator->SetParentWidget(minParent, expandParent);
}

void HVMessenger::SetParentWidgetReSize(QSize& minSize, QSize& expandSize)
{
    m_mediator->SetParentWidgetReSize(minSize, expandSize);
}

void HVMessenger::GetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& out) { m_mediator->GetShortMsg(out); }

void HVMessenger::SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list)
{
    HVMsgLibInterface* bridge = m_mediator->bridge();
    if (!bridge)
        return;
    const HV::Messenger::LoginInfo* login = bridge->GetLoginInfo();
    bridge->RequestSetSortMsgList(login ? login->jid : std::string(), list);
    m_mediator->SetShortMsg(list);
}

HVMsgLibInterface* HVMessenger::GetHVMsgLibInterface() { return m_mediator->bridge(); }

void HVMessenger::ResponseConfigUpdate() { QLocalConfig::Instance()->load(); }

void HVMessenger::ResponseUpdateGameInfo() { emit m_mediator->signal_updateGameInfo(); }

void HVMessenger::ResponseSubscript(const std::string& id, bool accept)
{
    if (HVMsgLibInterface* bridge = m_mediator->bridge())
        bridge->ResponseAddFriend(accept, id);
}

void HVMessenger::ResponseAuthToken(char* accessToken, char* refreshToken, int expireIn, int result)
{
    Q_UNUSED(result)
    m_mediator->applyRenewal(accessToken ? accessToken : "", refreshToken ? refreshToken : "", expireIn);
}

void HVMessenger::ResponseMemberInfo(long long memberNo, char* userId, char* jid)
{
    Q_UNUSED(memberNo)
    Q_UNUSED(userId)
    Q_UNUSED(jid)
}

void HVMessenger::ResponseDuplicateLoginResult(bool result) { Q_UNUSED(result) }

} // namespace MessengerUI
} // namespace HV
