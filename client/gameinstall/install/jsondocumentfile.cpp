#include "jsondocumentfile.h"

#include "platform/os/jsontext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QSaveFile>

bool loadJsonDocument(QJsonDocument* document, const QString& path)
{
    if (!document) {
        qWarning() << "json document is not valid.";
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "failed to open source file.";
        return false;
    }
    QJsonParseError error;
    *document = JsonText::read(file.readAll(), &error);
    return error.error == QJsonParseError::NoError;
}

bool JsonDocumentFile::saveAtomically(const QJsonDocument& document, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning() << "failed to open destination file.";
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "failed to open destination file.";
        return false;
    }
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
