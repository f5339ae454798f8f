#pragma once

#include "client/mainwindow/mainwindowsession.h"
#include "library/messengerlibrary.h"

#include <QMap>
#include <QObject>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

class HVZULocalServer;
namespace HV {
namespace Messenger {
struct ShortMsgInfo;
}
} // namespace HV
namespace HvType {
class UserInfo;
}
namespace HvType_Game {
class GameData;
}

namespace HV {
namespace MessengerUI {

// The client's owner of the messenger library: makes the one facade, answers what the
// messenger asks of its host (push notices, friend requests, a sign-in elsewhere, member and
// game information, token renewal) and forwards the client's calls. One per process, kept by
// the application across sign-ins; GUI thread only. Without a library (the module could not be
// loaded) every call does nothing.
class MessengerManager : public QObject, public MessengerSession
{
    Q_OBJECT

public:
    // What the manager reads of the client; the application fills it.
    struct Host
    {
        std::function<HvType::UserInfo*()> user;
        std::function<QMap<QString, HvType_Game::GameData*>()> games;
        std::function<void()> duplicateLogin;
        std::function<HVZULocalServer*()> gameServer;
        // The client's language; empty leaves the messenger's own choice.
        QString language;
        // Makes the facade (the program's loads the messenger module); null leaves the client
        // without a messenger.
        std::function<std::unique_ptr<MessengerLibrary>()> library;
    };

    explicit MessengerManager(Host host, QObject* parent = nullptr);
    ~MessengerManager() override;

    // MessengerSession
    void setParentWidgets(QWidget* first, QWidget* second) override;
    void start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
               int* expiresIn) override;
    void end() override;
    void responseUpdateGameInfo() override;
    void responseSubscript(const QString& memberId, bool accepted) override;

    void responseConfigUpdate();
    // The member's short messages: sent to the messenger server and kept for the chat windows.
    void SetShortMsg(std::list<HV::Messenger::ShortMsgInfo>& list);
    MessengerBridge* bridge() const;
    MessengerLibrary* messenger() const { return m_messenger.get(); }

    // A facade of the messenger module (lib/libquarn_messengermodule.so), which is loaded on the
    // first call; the messenger keeps its files under programFolder. Null, with the reason in
    // error, when the module is missing, damaged or built for another version.
    static std::unique_ptr<MessengerLibrary> loadLibrary(const QString& programFolder, QString* error);

    // The game list as the messenger wants it: the first "GAME_WEB_ICON" of each game whose
    // address fits the record; an entry already present stays.
    static void fillGameInfo(const QMap<QString, HvType_Game::GameData*>& games, std::map<int, GameInfo*>& out);
    // Copies a token into a buffer of size bytes, terminated; false (buffer emptied) when it
    // does not fit, since a cut token is no token.
    static bool copyToken(const QByteArray& token, char* buffer, int size);

private:
    void createMessenger();
    void releaseMessenger();

    void onPushData(const char* text, int length);
    void onRequestSubscript(const char* senderId, int senderIdLength, const char* message, int messageLength,
                            long long time);
    void onRequestSubscriptAck(const char* text, int length, bool accepted);
    void onDuplicateLogin();
    void onRequestMemberInfo();
    void onRequestAuthToken(char* appKey, char* appSecret, char* refreshToken);
    void onRequestGameInfo(std::map<int, GameInfo*>* games);

    Host m_host;
    std::unique_ptr<MessengerLibrary> m_messenger;
};

} // namespace MessengerUI
} // namespace HV
