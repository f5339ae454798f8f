#include "updaterstartup.h"

#include "platform/os/jsontext.h"
#include "updaterfiles.h"

#include "client/core/startupvalues.h"

#include "platform/os/instancelock.h"
#include "platform/os/process.h"
#include "platform/os/programpath.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The client's single-instance lock, named as the client names it.
QString clientLockName()
{
    return QStringLiteral("hvzu_mutex_very_unique_name%1").arg(nameSuffix);
}

} // namespace

QString UpdaterStartup::applicationFolder()
{
    return ProgramPath::folder();
}

QString UpdaterStartup::applicationBaseName()
{
    return ProgramPath::baseName();
}

void UpdaterStartup::ParseCommandLine(int argc, char** argv)
{
    readStartupValues(argc, argv);
}

QStringList UpdaterStartup::passedArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool UpdaterStartup::readConfig(QJsonDocument* document, const QString& path)
{
    if (!document) {
        qWarning("json document is not valid.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("failed to open source file.");
        return false;
    }
    QJsonParseError error;
    *document = JsonText::read(file.readAll(), &error);
    return error.error == QJsonParseError::NoError;
}

QString UpdaterStartup::settingsLanguage(const QString& folder)
{
    const QString path = folder + UpdaterFiles::kClientSettings;
    QJsonDocument settings;
    if (!QFile::exists(path) || !readConfig(&settings, path))
        return QStringLiteral("en");
    const QJsonObject general = settings.object().value(QLatin1String("general")).toObject();
    const QString lang = general.value(QLatin1String("lang")).toString();
    return lang.isEmpty() ? QStringLiteral("en") : lang;
}

bool UpdaterStartup::clientRunning()
{
    InstanceLock lock(clientLockName());
    const bool held = lock.acquire() == InstanceLock::Result::HeldElsewhere;
    lock.release();
    return held;
}

bool UpdaterStartup::activateClient(const QString& folder)
{
    return Process::startDetached(folder + UpdaterFiles::kClientProgram, {}, folder);
}

bool UpdaterStartup::restart(const QString& program, const QStringList& arguments)
{
    return Process::startDetached(program, arguments);
}
