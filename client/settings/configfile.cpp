#include "configfile.h"

#include "platform/os/jsontext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QtDebug>

namespace conf {

QJsonObject ConfigFile::read(const QString& path, bool* ok)
{
    if (ok)
        *ok = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qWarning("failed to open source file.");
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = JsonText::read(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    if (ok)
        *ok = true;
    return document.object();
}

bool ConfigFile::write(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("failed to open destination file.");
        return false;
    }
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (file.write(text) != text.size() || !file.commit()) {
        qWarning("failed to open destination file.");
        return false;
    }
    return true;
}

} // namespace conf
