#include "cjson.h"

#include "cryptfiledevice.h"
#include "messengersettings.h"
#include "platform/os/jsontext.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

CJson::~CJson() = default;

bool CJson::load(const QString& path)
{
    if (!QFile::exists(path))
        return false;
    CryptFileDevice device(path, MessengerSettings::filePassword(), MessengerSettings::fileSalt());
    if (!device.open(QIODevice::ReadOnly)) {
        // A damaged or foreign file goes, so the caller starts empty and writes a fresh one.
        device.remove();
        return false;
    }
    const QByteArray bytes = device.readAll();
    device.close();
    return parse(bytes.constData(), bytes.size());
}

bool CJson::save(const QString& path)
{
    if (!m_document)
        return false;
    // Written beside the file, made durable, then renamed over it: a crash or a full disk at any
    // point leaves the old file or the new one, never a truncated one.
    const QString temporary = path + QStringLiteral(".saving");
    QFile::remove(temporary);
    const bool complete = writeSealed(temporary, m_document->toJson());
    if (!complete || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool CJson::writeSealed(const QString& path, const QByteArray& text)
{
    QFile file(path);
    CryptFileDevice device(&file, MessengerSettings::filePassword(), MessengerSettings::fileSalt());
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 written = 0;
    while (written < text.size()) {
        const qint64 step = device.write(text.constData() + written, text.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    const bool complete = written == text.size() && device.flush() && file.flush() && ::fsync(file.handle()) == 0;
    device.close();
    return complete;
}

bool CJson::parse(const char* data, int length)
{
    m_document = std::make_unique<QJsonDocument>(JsonText::read(QByteArray(data, length)));
    return true;
}

bool CJson::reset()
{
    m_document = std::make_unique<QJsonDocument>();
    return true;
}

bool CJson::hasKey(const QString& key) const
{
    if (!m_document)
        return false;
    const QJsonValue value = m_document->object().value(key);
    return !value.isNull() && !value.isUndefined();
}

QJsonObject CJson::findObject(const QString& key, const QString& value) const
{
    const QJsonArray* list = constEntries();
    if (!list)
        return {};
    for (const QJsonValue& element : *list) {
        const QJsonObject object = element.toObject();
        if (!object.isEmpty() && object.value(key).toString() == value)
            return object;
    }
    return {};
}

void CJson::replaceEntry(const QJsonObject& entry)
{
    QJsonArray* list = entries();
    if (!list)
        return;
    const QString jid = entry.value(QStringLiteral("jid")).toString();
    for (int i = 0; i < list->size(); ++i) {
        const QJsonObject object = list->at(i).toObject();
        const QJsonValue own = object.value(QStringLiteral("jid"));
        if (!object.isEmpty() && !own.isNull() && !own.isUndefined() && own.toString() == jid) {
            list->replace(i, entry);
            return;
        }
    }
}

bool CJson::addJid(const QString& jid)
{
    QJsonArray* list = entries();
    if (!findByJid(jid).isEmpty() || !list)
        return false;
    list->append(QJsonObject{{QStringLiteral("jid"), jid}});
    return true;
}
