#pragma once

#include "platform/messengerlib/callbackhandler.h"
#include "platform/messengerlib/chattingcallbackhandler.h"
#include "platform/messengerlib/messengerclient.h"

#include <string>

// A demo member who is online in the messenger: it signs in through our own messenger client,
// accepts friend requests, and answers every chat message, so that the demo's messenger is
// not empty. For the demo run only.
class MessengerBot : public HV::Messenger::CallBackHandler, public HV::Messenger::ChattingCallBackHandler
{
public:
    MessengerBot();
    ~MessengerBot() override;

    void start(const std::string& host, unsigned short port, const std::string& jid, const std::string& token);

private:
    void OnConnect() override;
    void OnDisconnect() override;
    void OnFriendAddRequest(const std::string& id, const std::wstring& nickName, const std::string& createTime) override;
    void OnReceiveMessage(int index, const std::string& id, const std::wstring& message) override;

    HV::Messenger::MessengerClient m_client;
};
