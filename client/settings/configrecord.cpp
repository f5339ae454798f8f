#include "configrecord.h"

#include <QDir>
#include <QStandardPaths>

namespace conf {

ConfigRecord::ConfigRecord()
    : path(defaultPath())
{
}

bool ConfigRecord::makeFolder() const
{
    // Only a folder of this machine: a Windows drive path from an older file names none here.
    return !QDir::isAbsolutePath(path) || QDir().mkpath(path);
}

QString ConfigRecord::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/QUARN");
}

void ConfigRecord::read(const QJsonObject& o)
{
    readBool(o, "includeCursor", includeCursor);
    readString(o, "path", path);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    readInt(o, "quality", quality);
    readInt(o, "resolution", resolution);
    readString(o, "shortcutCapture", shortcutCapture);
    readString(o, "shortcutPauseRecord", shortcutPauseRecord);
    readString(o, "shortcutStartRecord", shortcutStartRecord);
    readBool(o, "showToast", showToast);
}

void ConfigRecord::write(QJsonObject& parent) const
{
    QJsonObject o;
    o.insert(QStringLiteral("includeCursor"), includeCursor);
    o.insert(QStringLiteral("path"), path);
    o.insert(QStringLiteral("quality"), quality);
    o.insert(QStringLiteral("resolution"), resolution);
    o.insert(QStringLiteral("shortcutCapture"), shortcutCapture);
    o.insert(QStringLiteral("shortcutPauseRecord"), shortcutPauseRecord);
    o.insert(QStringLiteral("shortcutStartRecord"), shortcutStartRecord);
    o.insert(QStringLiteral("showToast"), showToast);
    parent.insert(QLatin1String(key()), o);
}

} // namespace conf
