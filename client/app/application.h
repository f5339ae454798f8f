#pragma once

#include "client/gameinstall/hub/applicationcommands.h"
#include "languagesettings.h"
#include "localservers.h"
#include "qtsingleapplication.h"
#include "sessionend.h"
#include "settingswindow.h"
#include "signinflow.h"
#include "signinwindows.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class ConfigDialog;
class GameMap;
class LoginDialog;
class OTPDialog;
class QGifSplashScreen;
class QNetworkAccessManager;
class SharedUserData;
struct StartupValues;

namespace conf {
class ConfigStore;
}
namespace HV {
namespace MessengerUI {
class MessengerManager;
}
}
namespace HvType {
class UserInfo;
}
namespace HvType_Game {
class GameData;
}

// The client's one application object. Its constructor runs the whole start-up of a client
// that may run (single instance, self-update check, settings, language, the network-location
// question, the local servers, then a game-driven sign-in, an automatic sign-in or the
// sign-in dialog); afterwards it holds the session's shared objects, runs every sign-in and
// sign-out, and ends the run. It wires the helpers of those jobs: UpdateCheck,
// LanguageSettings, SessionHooks, LocalServers, SignInWindows, SignInFlow, SignInNotices,
// SessionEnd, SettingsWindow, GameLoginLink, WebSignOn and LauncherHooks. The web client
// answers the sign-in requests by slot name on this object, which hands them to SignInFlow.
class Application : public QtSingleApplication, public ApplicationCommands
{
    Q_OBJECT
    Q_INTERFACES(ApplicationCommands)

public:
    // A game-driven sign-in handed over as "hvzu://run/<game>/<member>/<code>".
    struct GameLogin
    {
        QString gameNumber;
        QString memberNo;
        QString authCode;
    };
    static constexpr int kMaxAuthCodeLength = 512;

    // The start-up values of the run; the application reads them and hands them on, and they
    // must outlive it.
    Application(int& argc, char** argv, StartupValues& startup);
    ~Application() override;

    static Application* Instance();
    // The main window (null until it exists); also the default parent of message boxes.
    static QWidget* getMainWindow();
    static conf::ConfigStore* getConfig();
    static HvType::UserInfo* getUserInfo();
    static QNetworkAccessManager* getNetworkAccessManager();
    // The messenger host, made at the first sign-in and kept across sign-ins; null before.
    static HV::MessengerUI::MessengerManager* getMessengerManager();

    bool isQuitting() const { return m_quitting; }
    int exitCode() const { return m_exitCode; }
    bool isSignedIn() const { return m_signedIn; }
    bool isGameDriven() const { return m_gameDriven; }
    QString chosenLanguage() const { return m_language.chosenLanguage(); }
    bool isLanguageFromRegistry() const { return m_language.isLanguageFromRegistry(); }
    QString otpSession() const { return m_otpSession; }

    LoginDialog* loginDialog() const;
    OTPDialog* otpDialog() const;
    QGifSplashScreen* splash() const;

    bool isUpdateNeeded();
    // What the start decides before the member can act in a window: the usage log of the start,
    // the update check (ending the run with 1722 when the client must update first) and the
    // local servers of a run that goes on, and the member's block the games read. Called once
    // the first window is shown, or before anything else would be (a question, a sign-in);
    // later calls return the decision made.
    // The member's input waits until it is made. Whether the run goes on.
    bool settleStart();
    void onLoginSuccess(const QString& language, bool languageFromRegistry);
    void releaseAll();

    // The open settings dialog, null when none.
    ConfigDialog* configDialog() const;

    // The signed-in member's game library. Installed-game records of this computer complete
    // its records; library folders of installed games join the general settings' "listPath".
    GameMap* gameMap() const;
    bool loadGameMap();
    int getGameInfo(const QString& gameCode, HvType_Game::GameData* game);
    bool getLiveVersion(const QString& gameCode, const HvType_Game::GameData* game, QString* projectUrl,
                        QString* liveVersion);
    int getAllVersions(QObject* receiver, const char* slot);
    // Copies; empty when no application exists.
    static QMap<QString, HvType_Game::GameData*> getGameMap();
    static QList<HvType_Game::GameData*> getGameList();

    // The failure handling of one refused reply; the code, 0 doing nothing.
    int showLoginFailure(const QString& reply, QWidget* parent);
    static bool isOTPRequired(const QString& reply, QString& session);
    // Builds the user record of a successful reply; the nickname.
    QString applyLoginResult(const QString& reply);
    void showDuplicatedLogin(QWidget* parent);
    void endSession();
    // A forced sign-out (the command hub's "kickuser", the messenger's duplicate login): the
    // next sign-out sends nothing to the server and the next sign-in dialog shows the notice.
    void kickUser(int reason, const QString& message);
    void kickUserFromMessenger();

    // Only digits for game and member, a code of 1 to kMaxAuthCodeLength characters.
    static std::optional<GameLogin> parseGameLogin(const QString& protocolUrl);
    // Whether a page address lies on a host of the environment table's web pages.
    static bool isPlatformPage(const QUrl& url);

signals:
    void signalAddGame(QString gameCode);
    void signalDeleteGame(QString gameCode);
    void signalCloseLoginDialog();
    void signalLoginSuccess();
    void signalLogin(QString id, QString pw);
    void signalLoginRes(QString szRes);
    void signalLoginAuthCode(QString gameNumber, QString memberNo, QString authCode, bool bHotSwap);
    void signalOTP(QString session, QString otp);
    // The signed-in session is ready for its main window, which arrives with the window's own
    // work; until then nothing more is shown than the splash.
    void signalMainWindowRequested();

public:
    // The command hub's way in.
    void activateClient() override { activateWindow(); }
    void requestLoginAuthCode(QString gameNumber, QString memberNo, QString authCode, bool hotSwap) override
    {
        emit signalLoginAuthCode(gameNumber, memberNo, authCode, hotSwap);
    }

public slots:
    bool addGame(QString gameCode);
    bool deleteGame(QString gameCode);
    void clearCache();
    void changeLanguage(QString lang) override;
    void showConfig(int nStartPage) override;
    void showConfig();
    void closeConfig();
    void onFinishConfig();
    void refreshGameMap();
    void sortGameList();
    void onGameLogRes(QString szRes);
    void onQuit();
    bool gotoURLSSO(QString url) override;
    void logoutMainwnd();
    void loadMessenger();
    void UnloadMessenger();
    void _initMainWindow(QGifSplashScreen* splash);
    void _initMainWindow();
    void about();
    void showSplash();
    void closeSplash();
    void onLoginRes(QString szRes);
    void onLoginAuthCodeRes(QString szRes);
    void showLoginDialog(QString id, QString pw);
    void showOTPDialog(QString szOTPSession);
    void closeLoginDialog();
    void closeOTPDialog();

private:
    // The session hooks reach the session's own steps; the sign-in windows wire the dialogs'
    // requests to the sign-in steps, which the sign-in flow runs; the session end takes the
    // session and the run apart.
    friend class SessionHooks;
    friend class SignInWindows;
    friend class SignInFlow;
    friend class SessionEnd;

    bool startUp(int& argc, char** argv);
    void connectSignIn();
    void makeSharedUserData();
    void makeGameMap();
    void mergeLibraryFolders(const QStringList& folders);
    void recordKick(bool showNotice, int reason, const QString& message);
    void resetForcedOut();
    QString allowedId() const;
    bool isPrivatePc() const;
    const LocalServers& localServers() const { return m_servers; }

    StartupValues& m_startup;
    std::unique_ptr<conf::ConfigStore> m_config;
    std::unique_ptr<HvType::UserInfo> m_user;
    std::unique_ptr<SharedUserData> m_sharedUser;
    QPointer<QWidget> m_mainWindow;
    QString m_handOverGame; // the game of a hand-over for the member already signed in
    SettingsWindow m_settingsWindow;
    GameMap* m_gameMap = nullptr;
    bool m_quitting = false;
    bool m_forcedOut = false;
    int m_forcedOutReason = 1;
    QString m_forcedOutMessage;
    QString m_otpSession;
    LanguageSettings m_language;
    QNetworkAccessManager* m_networkManager = nullptr;
    SignInWindows m_windows;
    SignInFlow m_signIn;
    SessionEnd m_sessionEnd;
    std::unique_ptr<HV::MessengerUI::MessengerManager> m_messenger;
    LocalServers m_servers;
    bool m_startSettled = false;
    bool m_signedIn = false;
    bool m_gameDriven = false;
    int m_exitCode = 0;
};
