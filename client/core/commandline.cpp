#include "commandline.h"

#include "platformurl.h"

#include <QFileInfo>

namespace {

void takePlatformUrl(const QByteArray& argument, CommandLineValues& values)
{
    values.protocolUrlGiven = true;
    values.protocolUrl = QString::fromLocal8Bit(argument);
    const PlatformUrl::Parts parts = PlatformUrl::split(values.protocolUrl);
    values.gameLoginRequested = false;
    if (parts.command.compare(QLatin1String("run"), Qt::CaseInsensitive) == 0 && !parts.value.isEmpty()) {
        values.runGameCode = parts.value;
        if (!parts.member.isEmpty() && !parts.code.isEmpty())
            values.gameLoginRequested = true;
    }
}

// The code becomes part of a file name, so only a plain word may name one.
bool isPlainCode(const QString& code)
{
    if (code.isEmpty())
        return false;
    for (const QChar c : code) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

bool languageFileExists(const QString& folder, const QString& name, const QString& code)
{
    return isPlainCode(code) && QFileInfo::exists(folder + name + '_' + code + QStringLiteral(".qm"));
}

} // namespace

QList<QByteArray> CommandLine::fromArgv(int argc, char** argv)
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc && argv; ++i)
        arguments.append(QByteArray(argv[i] ? argv[i] : ""));
    return arguments;
}

CommandLineValues CommandLine::parse(const QList<QByteArray>& arguments, const QString& programFolder,
                                     const QString& programName)
{
    CommandLineValues values;
    const int count = arguments.size();
    for (int i = 0; i < count; ++i) {
        const QByteArray& argument = arguments.at(i);
        const bool hasValue = i + 1 < count;
        if (argument == "-testmode") {
            values.testMode = true;
        } else if (argument == "-debug") {
            values.debugMode = true;
        } else if (argument == "-lang" && hasValue) {
            const QString code = QString::fromLocal8Bit(arguments.at(++i)).toLower();
            if (languageFileExists(programFolder, programName, code))
                values.languageCode = code;
        } else if (argument == "-msg" && hasValue) {
            if (QString::fromLocal8Bit(arguments.at(++i)).compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
                values.messengerEnabled = false;
        } else if (argument == "-forcelog") {
            values.forceLog = true;
        } else if (argument == "-forcetargetversion" && hasValue) {
            values.forceTargetVersion = arguments.at(++i).toInt(nullptr, 10);
        } else if (argument == "-autostart") {
            values.autoStart = true;
        } else if (PlatformUrl::isPlatformUrl(QString::fromLocal8Bit(argument))) {
            takePlatformUrl(argument, values);
        }
        // "-env" is recognised and has no effect: the client always runs live, and the
        // argument after it is examined on its own. Anything else is ignored.
    }
    return values;
}
