#pragma once

#include "client/core/csingleton.h"
#include "client/core/gameinstallinfo.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class HeartbeatServer;
struct IpcTokenSet;

// The client's command hub: code without a direct reference to the application object or the
// main window reaches them through here. Platform URLs from a second start, a game, a push
// message or an uninstall entry are executed here; the local servers get their token replies
// and forced sign-outs here. Both targets are driven by name (their slots and signals), so a
// missing target or member simply does nothing. GUI thread, except the memo forwarders.
class CommandFacade : public CSingleton<CommandFacade>
{
public:
    // Where a platform URL came from. Every source is untrusted; a forced sign-out is honoured
    // only from the platform's own push channel.
    enum class Source { SecondStart, Game, Push, Pending };

    // A platform URL without its scheme: the command before the first "/" and the text after
    // it; without a "/", both are the whole text.
    struct ProtocolCommand
    {
        QString command;
        QString argument;
    };

    // A "run" URL that asks for a game-driven sign-in.
    struct RunRequest
    {
        QString gameNumber;
        QString memberNo;
        QString authCode;
    };

    // A "kickuser" URL.
    struct KickRequest
    {
        int reason = 0;
        QString message;
    };

    static constexpr int kMaxGameCodeDigits = 10;
    static constexpr int kMaxMemberDigits = 19;
    static constexpr int kMaxAuthCodeLength = 512;

    virtual ~CommandFacade();

    // "QtSingleApplication" sets the application target, "MainWindow" the main-window target
    // (names compared case-sensitively); other names are ignored.
    void registerObject(QObject* object, const QString& name);
    void unregisterObject(const QString& name);
    QObject* applicationTarget() const;
    QObject* mainWindowTarget() const;

    // Keeps the text for later when it holds "hvzu://deletegame/" (case-sensitive).
    void setPendingDeleteCommand(const QString& commandLine);
    QString pendingCommand() const { return m_pendingCommand; }
    // Runs the kept command once, then forgets it.
    void runPendingCommand();

    // Executes one platform URL. An empty text brings the client's window to the front.
    void parsingProtocolHandlerCommand(const QString& url, Source source = Source::SecondStart);

    // Forced sign-out: every game and helper is let go and the main window closes; reason 0
    // is a duplicate sign-in. A "maintenance" message quits the client instead.
    void kickUser(int reason, const QString& message);

    // Tokens for games, helpers and the messenger: -1 without a request for an empty key or
    // secret, the web request's code when it failed, else 0 with whatever the reply held
    // (tokens cut to 1023 bytes). gameNumber stays as it is when the reply names no game.
    int parseGameAuthTokenRes(const QString& appKey, const QString& appSecret, IpcTokenSet& tokens, int& gameNumber);
    int parseAuthTokenRes(const QString& appKey, const QString& appSecret, const QString& refreshToken,
                          IpcTokenSet& tokens);
    // The client's own token was renewed: helpers that asked for it get it.
    void onRefreshToken(const QString& accessToken);

    // The install state of a game on this computer, as the registry and its game manifest
    // hold it, and that manifest's path. Callable from any thread.
    static HvType_Game::GameInstallInfo syncInstalledGameInfo(const QString& gameCode);
    static QString getGameManifestPath(const QString& gameCode);

    // The messenger host installs its way to the messenger library's ResponseConfigUpdate while
    // a messenger runs, and removes it (an empty function) when the messenger ends.
    void setConfigUpdateHandler(std::function<void()> handler);
    // Tells the messenger library that the settings files changed, so that it reads them
    // again; nothing while no messenger runs.
    void responseConfigUpdate();

    // A friend request reported by the messenger: counted and kept by the main window, the
    // window flashed and the notice sound played, unless the member turned such notices off.
    void onMessengerNotify(const QString& senderId, const QString& nickname, qint64 timeSecs);

    // Changes of the member made elsewhere (push messages).
    void changeNickname(const QString& nickname);
    void changeProfileImage(const QString& address);
    // Reads the member's information again and publishes it; false when the request failed.
    bool refreshMemberInfo();
    void notifyGameMaintenance(const QString& gameCode);

    // A toast over the main window; dropped while a full-screen application is in front and
    // the member asked not to be disturbed then.
    void showToast(const QString& title, const QString& text, const QString& link);
    // Callable from any thread: the request is handed to the main window's thread.
    void requestMemoCount(qint64 memberNo);
    void requestMemoList(qint64 memberNo, int first, int count);

    // Web pages through the application's single sign-on.
    void gotoURLSSO(const QString& address);
    void gotoGameHome(const QString& gameCode);
    void gotoGameCard(const QString& gameCode, const QString& cardNo);
    void gotoLibraryWeb();

    // The game library installs the deletion of a game's files and records (its delete box);
    // without it nothing is deleted and the main window is not told of a deletion.
    void setGameDeleter(std::function<void(const QString& gameCode)> deleter);
    bool isDeleteInProgress() const { return m_deleteInProgress; }

    // The application's heartbeat server, kept for the parts that drop its watchers.
    void setHeartbeatServer(HeartbeatServer* server);
    HeartbeatServer* heartbeatServer() const;

    // Nothing for a text shorter than the scheme and "://"; the scheme itself is removed
    // without regard to case.
    static std::optional<ProtocolCommand> splitCommand(const QString& url);
    // Game number, member number and code (which may hold "/"), all three needed: game and
    // member only digits of bounded length, the code bounded.
    static std::optional<RunRequest> runRequest(const QString& argument);
    // Reason as a decimal number (0 when it is not one) and the rest as the message.
    static KickRequest kickRequest(const QString& argument);
    // Digits only, 1 to kMaxGameCodeDigits of them.
    static bool isGameCode(const QString& text);
    // A web address with a host and the scheme http or https; anything else is never opened.
    static std::optional<QUrl> webAddress(const QString& text);

private:
    friend class CSingleton<CommandFacade>;
    CommandFacade();

    void activateApplication();
    void execute(const ProtocolCommand& command, Source source);
    void openWebAddress(const QString& text);
    void startGameLogin(const QString& argument);
    void deleteGame(const QString& gameCode);
    bool invokeOnMainWindow(const char* member, QGenericArgument a0 = QGenericArgument(),
                            QGenericArgument a1 = QGenericArgument());
    bool invokeOnApplication(const char* member, QGenericArgument a0 = QGenericArgument());

    mutable QMutex m_targetLock;
    QPointer<QObject> m_application;
    QPointer<QObject> m_mainWindow;
    QPointer<HeartbeatServer> m_heartbeatServer;
    QString m_pendingCommand;
    std::function<void()> m_configUpdateHandler;
    std::function<void(const QString&)> m_gameDeleter;
    bool m_deleteInProgress = false;
};
