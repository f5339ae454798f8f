#include "desktopintegration.h"

#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/gameshortcut.h"
#include "client/webapi/serviceenvironment.h"
#include "platform/crashrpt/crashreporter.h"
#include "platform/crashrpt/crashuploader.h"
#include "platform/os/cregistry.h"
#include "platform/os/desktopshortcut.h"
#include "platform/os/programpath.h"
#include "platform/os/urlschemehandler.h"

#include <QDir>
#include <QUrl>

#include <cstdio>

DesktopIntegration::DesktopIntegration(const StartupValues& startup, QObject* parent)
    : QObject(parent)
    , m_startup(startup)
{
}

void DesktopIntegration::registerUrlProtocol()
{
    const QString program = ProgramPath::filePath();
    CRegistry registry;
    const QString active = registryRoot + QStringLiteral("\\ActiveProcess");
    if (!registry.openKey(HKEY_CURRENT_USER, active))
        registry.createKey(HKEY_CURRENT_USER, active);
    registry.setValue(QStringLiteral("WorkingDir"), QDir(m_startup.dataDir).absolutePath());
    registry.closeKey();
    if (!registry.openKey(HKEY_CLASSES_ROOT, schemeName))
        registry.createKey(HKEY_CLASSES_ROOT, schemeName);
    registry.setValue(QString(), QStringLiteral("URL:%1 protocol %2").arg(schemeName, nameSuffix));
    registry.setStringValue(L"URL Protocol", std::wstring());
    registry.closeKey();
    const QString iconKey = schemeName + QStringLiteral("\\DefaultIcon");
    if (!registry.openKey(HKEY_CLASSES_ROOT, iconKey))
        registry.createKey(HKEY_CLASSES_ROOT, iconKey);
    registry.setValue(QString(), QString(program + QStringLiteral(",0")).replace(QLatin1Char('/'), QLatin1Char('\\')));
    registry.closeKey();
    const QString commandKey = schemeName + QStringLiteral("\\Shell\\Open\\Command");
    if (!registry.openKey(HKEY_CLASSES_ROOT, commandKey))
        registry.createKey(HKEY_CLASSES_ROOT, commandKey);
    QString command = QStringLiteral("\"%1\" \"%2\"").arg(program, QStringLiteral("%1"));
    registry.setValue(QString(), command.replace(QLatin1Char('/'), QLatin1Char('\\')));
    registry.closeKey();
    // The desktop itself learns of the handler through its own entry.
    quarn::os::UrlSchemeHandler::registerHandler(schemeName, program, QStringLiteral("QUARN"));
}

void DesktopIntegration::installCrashReport()
{
    const QString dataFolder = m_startup.dataDir.isEmpty() ? QDir::currentPath() : m_startup.dataDir;
    const quarn::crash::CrashInfo info{QStringLiteral("QUARN.exe"), QStringLiteral("116"), serviceEnvironment().crashUploadUrl,
                                       QDir(dataFolder).absoluteFilePath(QStringLiteral("log"))};
    // What an earlier run left behind goes to the collector now, before this run can add its own.
    auto* uploader = new quarn::crash::CrashUploader(this);
    connect(uploader, &quarn::crash::CrashUploader::finished, uploader, &QObject::deleteLater);
    if (!uploader->uploadPending(info.reportFolder, QUrl(info.uploadUrl)))
        uploader->deleteLater();
    if (quarn::crash::CrashReporter::install(info) != 0)
        fprintf(stdout, "%s\n", qPrintable(quarn::crash::CrashReporter::lastErrorMessage()));
}

void DesktopIntegration::setWanted(bool desktop, bool startMenu)
{
    m_makeDesktopShortcut = desktop;
    m_makeStartMenuShortcut = startMenu;
}

QString DesktopIntegration::programFile() const
{
    return m_startup.appDir + m_startup.appName + QStringLiteral(".exe");
}

void DesktopIntegration::makeDesktopShortcut(const QString& gameNumber)
{
    m_makeDesktopShortcut = true;
    makeSymbolicLink(gameNumber, programFile());
}

void DesktopIntegration::getIcon(const QString& gameNumber)
{
    if (GameLibrarySource::record(gameNumber) && (m_makeDesktopShortcut || m_makeStartMenuShortcut))
        makeSymbolicLink(gameNumber, programFile());
}

DesktopIntegration::Shortcut DesktopIntegration::shortcutFor(const QString& gameNumber, const QString& iconFile)
{
    const ServiceEnvironment& env = serviceEnvironment();
    Shortcut shortcut;
    const bool duskhammer = gameNumber == env.duskhammerGameNo;
    shortcut.target = GameShortcut::target(gameNumber);
    if (gameNumber == env.ironvigilGameNo)
        shortcut.iconIndex = 1;
    else if (duskhammer)
        shortcut.iconIndex = 2;
    else if (gameNumber == env.thornquayGameNo)
        shortcut.iconIndex = 3;
    shortcut.internetShortcut = quarn::os::DesktopShortcut::internetShortcutText(
        shortcut.target, QString(iconFile).replace(QLatin1Char('/'), QLatin1Char('\\')), shortcut.iconIndex);
    return shortcut;
}

void DesktopIntegration::makeSymbolicLink(const QString& gameNumber, const QString& filePath)
{
    const HvType_Game::GameData* game = GameLibrarySource::record(gameNumber);
    if (!game)
        return;
    // The desktop here takes a launcher entry that starts the client's own program with the
    // target an Internet shortcut would open.
    const Shortcut shortcut = shortcutFor(gameNumber, filePath);
    const QString program = ProgramPath::filePath();
    const QString name = (game->catalogue() ? game->catalogue()->gameName : gameNumber) + nameSuffix;
    const QByteArray launcher =
        quarn::os::DesktopShortcut::launcherText(quarn::os::DesktopShortcut::safeFileName(name), shortcut.target, program);
    if (m_makeDesktopShortcut)
        quarn::os::DesktopShortcut::write(quarn::os::DesktopShortcut::desktopFolder(), name, QStringLiteral(".desktop"), launcher);
    m_makeDesktopShortcut = false;
    if (m_makeStartMenuShortcut)
        quarn::os::DesktopShortcut::write(quarn::os::DesktopShortcut::applicationsFolder(), name, QStringLiteral(".desktop"),
                                          launcher);
    m_makeStartMenuShortcut = false;
}
