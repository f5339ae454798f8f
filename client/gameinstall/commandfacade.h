#pragma once

#include "client/core/csingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class HeartbeatServer;

// The client's command hub: code without a direct reference to the application object or the
// main window reaches them through here. Platform URLs from a second start, a game or a push
// message are executed here. Lives on the GUI thread.
class CommandFacade : public CSingleton<CommandFacade>
{
public:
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
    void parsingProtocolHandlerCommand(const QString& url);

    // The messenger host installs its way to the messenger library's ResponseConfigUpdate while
    // a messenger runs, and removes it (an empty function) when the messenger ends.
    void setConfigUpdateHandler(std::function<void()> handler);
    // Tells the messenger library that the settings files changed, so that it reads them
    // again; nothing while no messenger runs.
    void responseConfigUpdate();

    // The application's heartbeat server, kept for the parts that drop its watchers.
    void setHeartbeatServer(HeartbeatServer* server);
    HeartbeatServer* heartbeatServer() const;

    // Nothing for a text shorter than the scheme and "://"; the scheme itself is removed
    // without regard to case.
    static std::optional<ProtocolCommand> splitCommand(const QString& url);
    // Game number, member number and code (which may hold "/"), all three needed.
    static std::optional<RunRequest> runRequest(const QString& argument);
    // Reason as a decimal number (0 when it is not one) and the rest as the message.
    static KickRequest kickRequest(const QString& argument);

private:
    friend class CSingleton<CommandFacade>;
    CommandFacade();

    void activateApplication();

    QPointer<QObject> m_application;
    QPointer<QObject> m_mainWindow;
    QPointer<HeartbeatServer> m_heartbeatServer;
    QString m_pendingCommand;
    std::function<void()> m_configUpdateHandler;
};
