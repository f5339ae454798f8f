#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;
namespace HvType {
class UserInfo;
}
namespace conf {
class ConfigStore;
}

// The messenger as the main window drives it; made by the messenger host, which comes later.
// While none is installed the main window starts no messenger.
class MessengerSession
{
public:
    virtual ~MessengerSession() = default;
    virtual void setParentWidgets(QWidget* first, QWidget* second) = 0;
    virtual void start(const std::string& jid, const std::string& accessToken, const std::string& refreshToken,
                       int* expiresIn) = 0;
    virtual void end() = 0;
    virtual void responseUpdateGameInfo() = 0;
    virtual void responseSubscript(const QString& memberId, bool accepted) = 0;
};

// What the main window asks of the rest of the client: the session (member, settings, web
// pages, the settings dialog), the game launcher's decisions and the messenger. The
// application installs the real ones; without them the window finds no member, opens no page
// and starts no game. GUI thread.
class MainWindowSession
{
public:
    struct Hooks
    {
        std::function<HvType::UserInfo*()> user;
        std::function<conf::ConfigStore*()> config;
        std::function<bool(const QString& address)> gotoURLSSO;
        std::function<void()> showConfig;
        std::function<void()> closeConfig;
        std::function<void(const QString& language)> changeLanguage;

        // The game launcher: purchase check (with its own box), the judgement of a finished
        // patch (writes the registry values on success; the version travels in and out), the
        // start of an installed game, and the play request of a page.
        std::function<bool(const QString& gameCode, bool showBox)> checkPurchaseGame;
        std::function<bool(const QString& gameCode, int& version, QString& execName, const QString& exeArgs)> onDownloadResult;
        std::function<void(const QString& gameCode, int version, const QString& execName, const QString& exeArgs)> playGame;
        std::function<void(const QString& gameCode)> checkGamePlay;

        std::function<MessengerSession*()> messenger;
    };

    static void install(Hooks hooks);
    static Hooks& hooks();

    static HvType::UserInfo* user();
    static qint64 memberNo();
    static bool gotoURLSSO(const QString& address);
    static MessengerSession* messenger();
};
