#pragma once

#include "messenger/core/gameinfo.h"
#include "platform/messengerlib/messengertypes.h"

#include <QString>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

class QWidget;

namespace HV {
namespace MessengerUI {

// What the client sees of the messenger library HVMessenger. The library, with its voice stack,
// QXmpp, protobuf, Opus and PulseAudio, is loaded only once a member has signed in: it sits
// behind the module "quarn_messengermodule" (lib/libquarn_messengermodule.so), whose one entry with C
// linkage hands out these interfaces. GUI thread unless said otherwise.

// What the games' relay hears of the messenger's protocol bridge.
class MessengerBridgeListener
{
public:
    virtual void bridgeConnected() = 0;
    virtual void bridgeDisconnected() = 0;
    // A friend added or removed, or the roster arrived.
    virtual void friendsChanged() = 0;
    virtual void messageReceived(HV::Messenger::roomIndex room, const std::string& id, const std::wstring& message) = 0;
    // A peer-to-peer system message, heard at once on the thread that received it.
    virtual void sysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId, unsigned short toIdLength,
                           const char* message, unsigned short messageLength) = 0;

protected:
    ~MessengerBridgeListener() = default;
};

// The protocol bridge as the games' relay uses it.
class MessengerBridge
{
public:
    virtual HV::Messenger::FriendMap friends() = 0;
    virtual void parseId(const std::string& fullId, std::string& id, std::string& server) = 0;
    // Null before the first sign-in.
    virtual const HV::Messenger::LoginInfo* loginInfo() const = 0;
    // A one-to-one room with the member of fullId: its number, or below 0.
    virtual int startChat(const std::string& fullId) = 0;
    virtual void endChat(int room) = 0;
    virtual void sendMessage(int room, const std::wstring& text) = 0;
    virtual void postSysMsgP2P(const char* fromId, unsigned short fromIdLength, const char* toId,
                               unsigned short toIdLength, const char* message, unsigned short messageLength) = 0;
    // The one listener; null removes it.
    virtual void setListener(MessengerBridgeListener* listener) = 0;

protected:
    ~MessengerBridge() = default;
};

// What the messenger asks of its host (HVMessenger's callbacks); an empty one is not asked.
struct MessengerHostCalls
{
    std::function<void(const char* text, int length)> pushData;
    std::function<void(const char* id, int idLength, const char* message, int messageLength, long long time)>
        requestSubscript;
    std::function<void(const char* text, int length, bool accepted)> requestSubscriptAck;
    std::function<void()> requestMemberInfo;
    std::function<void()> duplicateLogin;
    std::function<void(char* appKey, char* appSecret, char* refreshToken)> requestRenewToken;
    std::function<void(std::map<int, GameInfo*>* games)> requestGameInfo;
};

// One messenger facade: its panels, its session and its answers to the host's calls.
class MessengerLibrary
{
public:
    virtual ~MessengerLibrary() = default;

    virtual void setHostCalls(MessengerHostCalls calls) = 0;
    virtual void setLanguage(const std::string& code) = 0;
    virtual void setParentWidgets(QWidget* minParent, QWidget* expandParent) = 0;
    virtual void start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
                       int expiresIn) = 0;
    virtual void end() = 0;
    virtual void responseUpdateGameInfo() = 0;
    virtual void responseSubscript(const std::string& id, bool accepted) = 0;
    virtual void responseConfigUpdate() = 0;
    virtual void setShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list) = 0;
    virtual void responseMemberInfo(long long memberNo, char* userId, char* jid) = 0;
    virtual void responseAuthToken(char* accessToken, char* refreshToken, int expiresIn, int result) = 0;
    // Lives as long as this facade.
    virtual MessengerBridge* bridge() = 0;
};

// The module's one object.
class MessengerModule
{
public:
    // The folder the messenger keeps its files under; set before the first facade is made.
    virtual void setProgramFolder(const QString& folder) = 0;
    virtual std::unique_ptr<MessengerLibrary> create() = 0;

protected:
    ~MessengerModule() = default;
};

// The entry, with C linkage: the module's object, or null when the module was built for another
// version of these interfaces.
constexpr int kMessengerModuleVersion = 1;
constexpr const char kMessengerModule[] = "quarn_messengermodule";
constexpr const char kMessengerModuleEntry[] = "quarn_messenger_module";
using MessengerModuleEntry = MessengerModule* (*)(int version);

} // namespace MessengerUI
} // namespace HV
