#include "systemfolders.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// WINDIR as the process environment holds it, matched without regard to case.
QString windowsDirVariable()
{
    static const QRegularExpression pattern(QStringLiteral("^WINDIR=(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList()) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

} // namespace

QString SystemFolders::root()
{
    const QString fromEnv = qEnvironmentVariable("HVZU_SYSTEM_ROOT");
    return fromEnv.isEmpty() ? QStringLiteral("/") : fromEnv;
}

QString SystemFolders::windowsFolder()
{
    QString relative = windowsDirVariable();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':'))
        relative.remove(0, 2);
    QStringList parts;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            continue;
        parts << part;
    }
    if (parts.isEmpty())
        parts << QStringLiteral("Windows");
    return QDir::cleanPath(root() + QLatin1Char('/') + parts.join(QLatin1Char('/')));
}

QString SystemFolders::systemFolder() { return windowsFolder() + QStringLiteral("/system32"); }

bool SystemFolders::systemFileExists(const QString& fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return false;
    const QDir folder(systemFolder());
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
