#pragma once

#include "client/core/commandtable.h"
#include "client/core/csingleton.h"
#include "client/gameinstall/hub/handovergate.h"
#include "client/records/gameinstallinfo.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

class ApplicationCommands;
class LocalPeers;
class MainWindowCommands;
class MemberPrompts;
struct StartupValues;
struct IpcTokenSet;

// The client's command hub: code without a direct reference to the application object or the
// main window reaches them through here. Platform URLs from a second start, a game, a push
// message or an uninstall entry are executed here; the local servers get their token replies
// and forced sign-outs here. Both targets are reached through their command interfaces, so a
// missing target simply does nothing. GUI thread, except the memo forwarders.
class CommandFacade : public CSingleton<CommandFacade>
{
public:
    // Where a platform URL came from. Every source is untrusted; a forced sign-out is honoured
    // only from the platform's own push channel.
    enum class Source { SecondStart, Game, Push, Pending };

    using ProtocolCommand = CommandTable::ProtocolCommand;
    using RunRequest = CommandTable::RunRequest;
    using KickRequest = CommandTable::KickRequest;

    virtual ~CommandFacade();

    // "QtSingleApplication" sets the application target, "MainWindow" the main-window target
    // (names compared case-sensitively); other names are ignored.
    void registerObject(QObject* object, const QString& name);
    void unregisterObject(const QString& name);
    QObject* applicationTarget() const;
    QObject* mainWindowTarget() const;
    // The registered targets as their commands; null when none is registered or it does not
    // take them.
    ApplicationCommands* application() const;
    MainWindowCommands* mainWindow() const;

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
    // (tokens cut to 1023 bytes). The renewal the client runs for a game waits for its answer.
    int parseAuthTokenRes(const QString& appKey, const QString& appSecret, const QString& refreshToken,
                          IpcTokenSet& tokens);
    // Without waiting, for requests of a local peer: a token of an application and a renewal;
    // done gets the result, the tokens and the game (-1 when the reply names none) from the
    // event loop of context's thread, nothing when context went first, and -1 at once for an
    // empty key or secret.
    using TokensDone = std::function<void(int result, const IpcTokenSet& tokens, int gameNumber)>;
    void requestGameAuthToken(const QString& appKey, const QString& appSecret, QObject* context, const TokensDone& done);
    void requestAuthTokenRenewal(const QString& appKey, const QString& appSecret, const QString& refreshToken,
                                 QObject* context, const TokensDone& done);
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
    // The messenger's acknowledgement of an answered request; nothing follows from it.
    void onMessengerConfigNoti(const QString& text);

    // Changes of the member made elsewhere (push messages).
    void changeNickname(const QString& nickname);
    void changeProfileImage(const QString& address);
    // Reads the member's information again and publishes it; false when the request failed.
    bool refreshMemberInfo();
    // The same without waiting for the answer, for requests from outside (a link); nothing
    // while one is on its way.
    void refreshMemberInfoLater();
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
    // Every delete, from a command or from the library: refused while the game runs, asked
    // first, then handed to the deleter and the main window.
    void deleteGame(const QString& gameCode);

    // The local channels; not owned, null while none is given.
    void setLocalPeers(LocalPeers* peers) { m_localPeers = peers; }
    // The member's desktop (memberprompts.h); not owned, null while none is given.
    void setPrompts(MemberPrompts* prompts) { m_prompts = prompts; }
    MemberPrompts* prompts() const { return m_prompts; }
    // The run's start-up values, where a "run" URL records its game for the main window; not
    // owned, null while none is given.
    void setStartupValues(StartupValues* startup) { m_startup = startup; }
    // What makes a burst of hand-overs one (handovergate.h); not owned, forgotten when it goes,
    // and without one every hand-over is honoured.
    void setHandOverGate(HandOverGate* gate);

private:
    bool applyMemberInfo(const std::string& reply);
    friend class CSingleton<CommandFacade>;
    CommandFacade();

    void activateApplication();
    void execute(const ProtocolCommand& command, Source source);
    void openWebAddress(const QString& text);
    void startGameLogin(const QString& argument, Source source);
    bool mayAct(HandOverGate::Action action, Source source) const;

    mutable QMutex m_targetLock;
    QPointer<QObject> m_application;
    QPointer<QObject> m_mainWindow;
    QString m_pendingCommand;
    std::function<void()> m_configUpdateHandler;
    std::function<void(const QString&)> m_gameDeleter;
    bool m_deleteInProgress = false;
    bool m_refreshUnderWay = false;
    LocalPeers* m_localPeers = nullptr;
    MemberPrompts* m_prompts = nullptr;
    StartupValues* m_startup = nullptr;
    QPointer<HandOverGate> m_gate;
};
