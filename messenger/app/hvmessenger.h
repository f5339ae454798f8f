#pragma once

#include "messenger/core/gameinfo.h"
#include "messenger/core/hvmessengerexport.h"

#include "platform/messengerlib/messengertypes.h"

#include <QSize>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

class QWidget;

namespace HV {
namespace MessengerUI {

class IMediator;
class HVMsgLibInterface;

// What the client drives the messenger library through. The host makes one, assigns the
// callbacks it wants, hands over two parent widgets, starts the messenger with the member's
// messenger token, answers the callbacks through the Response methods, and calls End at
// sign-out. Every call and every callback runs on the GUI thread; an empty callback is never
// called.
class HVMESSENGER_EXPORT HVMessenger
{
public:
    std::function<void(bool fixed)> NotifyPanelFixed;
    std::function<void(bool)> NotifyReserved;
    std::function<void(const char* text, int length)> pushData;
    std::function<void(const char* id, int idLength, const char* nickname, int nicknameLength, long long requestTime)>
        RequestSubscript;
    std::function<void(const char* id, int idLength, bool accepted)> RequestSubscriptAck;
    std::function<void()> DuplicateLogin;
    std::function<void()> RequestMemberInfo;
    std::function<void(char* appKey, char* appSecret, char* refreshToken)> RequestRenewToken;
    std::function<void(std::map<int, GameInfo*>* games)> RequestGameInfo;

    HVMessenger();
    virtual ~HVMessenger();
    HVMessenger(const HVMessenger&) = delete;
    HVMessenger& operator=(const HVMessenger&) = delete;

    void Start(const std::string& userId, const std::string& accessToken, const std::string& refreshToken,
               const int& expireIn);
    void End();
    // The client's language ("en", "ko"): the messenger's texts follow it rather than the
    // saved settings, which may name another (a language chosen for this start only).
    void SetLanguage(const std::string& code);
    void SetParentWidget(QWidget* minParent, QWidget* expandParent);
    void SetParentWidgetReSize(QSize& minSize, QSize& expandSize);
    void GetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& out);
    void SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list);
    HVMsgLibInterface* GetHVMsgLibInterface();

    void ResponseConfigUpdate();
    void ResponseUpdateGameInfo();
    void ResponseSubscript(const std::string& id, bool accept);
    // Null texts read as empty; an empty text leaves the record as it is and asks again later.
    void ResponseAuthToken(char* accessToken, char* refreshToken, int expireIn, int result);
    void ResponseMemberInfo(long long memberNo, char* userId, char* jid);
    void ResponseDuplicateLoginResult(bool result);

    // The mediator, for the library's own parts and its tests.
    IMediator* mediator() const { return m_mediator.get(); }

private:
    std::unique_ptr<IMediator> m_mediator;
};

} // namespace MessengerUI
} // namespace HV
