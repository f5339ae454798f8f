#include "configgeneral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace conf {

ConfigGeneral::ConfigGeneral(const QString& dataFolder)
    : lang(QCoreApplication::translate("conf::ConfigGeneral", "ko"))
{
    // Without a data folder there is no default game folder: never one beside the current folder.
    if (dataFolder.isEmpty())
        return;
    QDir parent(dataFolder);
    parent.cdUp();
    QString path = QDir::cleanPath(parent.absolutePath());
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    listPath << path;
}

void ConfigGeneral::read(const QJsonObject& o)
{
    readString(o, "lang", lang);
    readBool(o, "startup", startup);
    readInt(o, "connectionType", connectionType);
    readBool(o, "saveId", saveId);
    readBool(o, "autologin", autologin);

    const QJsonArray folders = o.value(QStringLiteral("listPath")).toArray();
    if (folders.isEmpty())
        return;
    // Folders that are gone are dropped, so the library never offers a folder that is not there.
    listPath.clear();
    for (const QJsonValue& folder : folders) {
        const QString path = folder.toString();
        if (!path.isEmpty() && QFileInfo::exists(path))
            listPath << path;
    }
}

void ConfigGeneral::write(QJsonObject& parent) const
{
    QJsonObject o;
    o.insert(QStringLiteral("lang"), lang);
    o.insert(QStringLiteral("startup"), startup);
    o.insert(QStringLiteral("connectionType"), connectionType);
    o.insert(QStringLiteral("saveId"), saveId);
    o.insert(QStringLiteral("autologin"), autologin);
    o.insert(QStringLiteral("listPath"), QJsonArray::fromStringList(listPath));
    parent.insert(QLatin1String(key()), o);
}

} // namespace conf
