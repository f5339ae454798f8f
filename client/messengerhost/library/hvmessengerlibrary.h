#pragma once

#include "messengerlibrary.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace HV {
namespace MessengerUI {

class HVMessenger;
class HVMsgLibInterface;

// The messenger's interfaces over the real facade HVMessenger and its protocol bridge, built into
// the module "quarn_messengermodule" (and linked directly by the host's tests, which also reach the
// facade itself).
class HVMessengerLibrary final : public MessengerLibrary, public MessengerBridge
{
public:
    HVMessengerLibrary();
    ~HVMessengerLibrary() override;

    // MessengerLibrary
    void setHostCalls(MessengerHostCalls calls) override;
    void setLanguage(const std::string& code) override;
    void setParentWidgets(QWidget* minParent, QWidget* expandParent) override;
    void start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
               int expiresIn) override;
    void end() override;
    void responseUpdateGameInfo() override;
    void responseSubscript(const std::string& id, bool accepted) override;
    void responseConfigUpdate() override;
    void setShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list) override;
    void responseMemberInfo(long long memberNo, char* userId, char* jid) override;
    void responseAuthToken(char* accessToken, char* refreshToken, int expiresIn, int result) override;
    MessengerBridge* bridge() override { return this; }

    // MessengerBridge
    HV::Messenger::FriendMap friends() override;
    void parseId(const std::string& fullId, std::string& id, std::string& server) override;
    const HV::Messenger::LoginInfo* loginInfo() const override;
    int startChat(const std::string& fullId) override;
    void endChat(int room) override;
    void sendMessage(int room, const std::wstring& text) override;
    void postSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                       const char* message, unsigned short messageLength) override;
    void setListener(MessengerBridgeListener* listener) override;

    HVMessenger* messenger() const { return m_messenger.get(); }
    HVMsgLibInterface* bridgeInterface() const;

private:
    void listenToBridge();

    std::shared_ptr<HVMessenger> m_messenger;
    // The receiver of the bridge's signals: they reach the listener on the GUI thread, but for
    // the peer-to-peer messages, heard at once.
    QObject m_receiver;
    MessengerBridgeListener* m_listener = nullptr;
};

} // namespace MessengerUI
} // namespace HV
