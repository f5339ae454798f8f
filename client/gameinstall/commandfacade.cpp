#include "commandfacade.h"

#include "client/core/platformurl.h"
#include "client/core/qtsingleapplication.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "platform/localcontrol/heartbeatserver.h"

#include <QStringList>

namespace {
const QString kApplicationName = QStringLiteral("QtSingleApplication");
const QString kMainWindowName = QStringLiteral("MainWindow");
} // namespace

CommandFacade::CommandFacade() = default;

CommandFacade::~CommandFacade() = default;

void CommandFacade::registerObject(QObject* object, const QString& name)
{
    if (name == kMainWindowName)
        m_mainWindow = object;
    else if (name == kApplicationName)
        m_application = object;
}

void CommandFacade::unregisterObject(const QString& name)
{
    if (name == kMainWindowName)
        m_mainWindow = nullptr;
    else if (name == kApplicationName)
        m_application = nullptr;
}

QObject* CommandFacade::applicationTarget() const
{
    return m_application;
}

QObject* CommandFacade::mainWindowTarget() const
{
    return m_mainWindow;
}

void CommandFacade::setPendingDeleteCommand(const QString& commandLine)
{
    if (commandLine.contains(QStringLiteral("%1://deletegame/").arg(schemeName), Qt::CaseSensitive))
        m_pendingCommand = commandLine;
}

void CommandFacade::runPendingCommand()
{
    if (!m_pendingCommand.isEmpty())
        parsingProtocolHandlerCommand(m_pendingCommand);
    m_pendingCommand.clear();
}

void CommandFacade::setConfigUpdateHandler(std::function<void()> handler)
{
    m_configUpdateHandler = std::move(handler);
}

void CommandFacade::responseConfigUpdate()
{
    if (m_configUpdateHandler)
        m_configUpdateHandler();
}

void CommandFacade::setHeartbeatServer(HeartbeatServer* server)
{
    m_heartbeatServer = server;
}

HeartbeatServer* CommandFacade::heartbeatServer() const
{
    return m_heartbeatServer;
}

void CommandFacade::activateApplication()
{
    if (auto* application = qobject_cast<QtSingleApplication*>(m_application.data()))
        application->activateWindow();
}

void CommandFacade::parsingProtocolHandlerCommand(const QString& url)
{
    if (forceLog)
        writeTextLog(QStringLiteral("CommandFacade::parsingProtocolHandlerCommand  command=\"%1\"")
                         .arg(PlatformUrl::forLog(url)));
    if (url.isEmpty()) {
        activateApplication();
        return;
    }
    // The commands (splitCommand, runRequest, kickRequest) act on the application object, the
    // main window and the game launcher; their table is executed here once those take part
    // in the client.
}

std::optional<CommandFacade::ProtocolCommand> CommandFacade::splitCommand(const QString& url)
{
    const QString prefix = schemeName + QStringLiteral("://");
    if (url.size() < prefix.size())
        return std::nullopt;
    const QString rest = url.startsWith(prefix, Qt::CaseInsensitive) ? url.mid(prefix.size()) : url;
    const int slash = rest.indexOf('/');
    if (slash < 0)
        return ProtocolCommand{rest, rest};
    return ProtocolCommand{rest.left(slash), rest.mid(slash + 1)};
}

std::optional<CommandFacade::RunRequest> CommandFacade::runRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    RunRequest request{parts.at(0), parts.at(1), parts.mid(2).join('/')};
    if (request.gameNumber.isEmpty() || request.memberNo.isEmpty() || request.authCode.isEmpty())
        return std::nullopt;
    return request;
}

CommandFacade::KickRequest CommandFacade::kickRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    KickRequest request;
    request.reason = parts.value(0).toInt(nullptr, 10);
    request.message = parts.mid(1).join('/');
    return request;
}
