#include "hvmessengerlibrary.h"

#include "messenger/app/hvmessenger.h"
#include "messenger/core/hvmsglibinterface.h"

namespace HV {
namespace MessengerUI {

HVMessengerLibrary::HVMessengerLibrary()
    : m_messenger(std::make_shared<HVMessenger>())
{
    listenToBridge();
}

HVMessengerLibrary::~HVMessengerLibrary()
{
    m_listener = nullptr;
    // Whoever else still holds the facade can no longer reach the host.
    setHostCalls({});
}

void HVMessengerLibrary::listenToBridge()
{
    HVMsgLibInterface* source = bridgeInterface();
    if (!source)
        return;
    QObject::connect(source, &HVMsgLibInterface::signal_OnConnect, &m_receiver, [this] {
        if (m_listener)
            m_listener->bridgeConnected();
    });
    QObject::connect(source, &HVMsgLibInterface::signal_OnDisConnect, &m_receiver, [this] {
        if (m_listener)
            m_listener->bridgeDisconnected();
    });
    const auto changed = [this] {
        if (m_listener)
            m_listener->friendsChanged();
    };
    QObject::connect(source, &HVMsgLibInterface::signal_OnFriendAdded, &m_receiver, changed);
    QObject::connect(source, &HVMsgLibInterface::signal_OnFriendRemoved, &m_receiver, changed);
    QObject::connect(source, &HVMsgLibInterface::signal_OnFriendList, &m_receiver, changed);
    QObject::connect(source,
                     qOverload<HV::Messenger::roomIndex, const std::string&, const std::wstring&>(
                         &HVMsgLibInterface::signal_OnReceiveMessage),
                     &m_receiver,
                     [this](HV::Messenger::roomIndex room, const std::string& id, const std::wstring& message) {
                         if (m_listener)
                             m_listener->messageReceived(room, id, message);
                     });
    QObject::connect(
        source, &HVMsgLibInterface::signal_OnSysMsgP2P, &m_receiver,
        [this](const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
               const char* message, unsigned short messageLength) {
            if (m_listener)
                m_listener->sysMsgP2P(fromId, fromIdLength, toId, toIdLength, message, messageLength);
        },
        Qt::DirectConnection);
}

void HVMessengerLibrary::setHostCalls(MessengerHostCalls calls)
{
    m_messenger->pushData = std::move(calls.pushData);
    m_messenger->RequestSubscript = std::move(calls.requestSubscript);
    m_messenger->RequestSubscriptAck = std::move(calls.requestSubscriptAck);
    m_messenger->RequestMemberInfo = std::move(calls.requestMemberInfo);
    m_messenger->DuplicateLogin = std::move(calls.duplicateLogin);
    m_messenger->RequestRenewToken = std::move(calls.requestRenewToken);
    m_messenger->RequestGameInfo = std::move(calls.requestGameInfo);
}

void HVMessengerLibrary::setLanguage(const std::string& code)
{
    m_messenger->SetLanguage(code);
}

void HVMessengerLibrary::setParentWidgets(QWidget* minParent, QWidget* expandParent)
{
    m_messenger->SetParentWidget(minParent, expandParent);
}

void HVMessengerLibrary::start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
                               int expiresIn)
{
    m_messenger->Start(jid, accessToken, refreshToken, expiresIn);
}

void HVMessengerLibrary::end()
{
    m_messenger->End();
}

void HVMessengerLibrary::responseUpdateGameInfo()
{
    m_messenger->ResponseUpdateGameInfo();
}

void HVMessengerLibrary::responseSubscript(const std::string& id, bool accepted)
{
    m_messenger->ResponseSubscript(id, accepted);
}

void HVMessengerLibrary::responseConfigUpdate()
{
    m_messenger->ResponseConfigUpdate();
}

void HVMessengerLibrary::setShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list)
{
    m_messenger->SetShortMsg(list);
}

void HVMessengerLibrary::responseMemberInfo(long long memberNo, char* userId, char* jid)
{
    m_messenger->ResponseMemberInfo(memberNo, userId, jid);
}

void HVMessengerLibrary::responseAuthToken(char* accessToken, char* refreshToken, int expiresIn, int result)
{
    m_messenger->ResponseAuthToken(accessToken, refreshToken, expiresIn, result);
}

HVMsgLibInterface* HVMessengerLibrary::bridgeInterface() const
{
    return m_messenger->GetHVMsgLibInterface();
}

HV::Messenger::FriendMap HVMessengerLibrary::friends()
{
    HVMsgLibInterface* source = bridgeInterface();
    return source ? source->GetFriends() : HV::Messenger::FriendMap();
}

void HVMessengerLibrary::parseId(const std::string& fullId, std::string& id, std::string& server)
{
    if (HVMsgLibInterface* source = bridgeInterface())
        source->GetIDParse(fullId, id, server);
}

const HV::Messenger::LoginInfo* HVMessengerLibrary::loginInfo() const
{
    const HVMsgLibInterface* source = bridgeInterface();
    return source ? source->GetLoginInfo() : nullptr;
}

int HVMessengerLibrary::startChat(const std::string& fullId)
{
    HVMsgLibInterface* source = bridgeInterface();
    return source ? source->StartChat(fullId, HV::Messenger::ChatSessionType(0)) : -1;
}

void HVMessengerLibrary::endChat(int room)
{
    if (HVMsgLibInterface* source = bridgeInterface())
        source->EndChat(room);
}

void HVMessengerLibrary::sendMessage(int room, const std::wstring& text)
{
    if (HVMsgLibInterface* source = bridgeInterface())
        source->SendMsg(room, text);
}

void HVMessengerLibrary::postSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                                       unsigned short toIdLength, const char* message, unsigned short messageLength)
{
    if (HVMsgLibInterface* source = bridgeInterface())
        source->PostSysMsgP2P(fromId, fromIdLength, toId, toIdLength, message, messageLength);
}

void HVMessengerLibrary::setListener(MessengerBridgeListener* listener)
{
    m_listener = listener;
}

} // namespace MessengerUI
} // namespace HV
