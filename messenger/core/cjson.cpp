#include "cjson.h"

#include "cryptfiledevice.h"
#include "messengersettings.h"

#include <QFile>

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
    const QByteArray text = m_document->toJson();
    CryptFileDevice device(path, MessengerSettings::filePassword(), MessengerSettings::fileSalt());
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 written = 0;
    while (written < text.size()) {
        const qint64 step = device.write(text.constData() + written, text.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    const bool complete = written == text.size() && device.flush();
    device.close();
    return complete;
}

bool CJson::parse(const char* data, int length)
{
    m_document = std::make_unique<QJsonDocument>(QJsonDocument::fromJson(QByteArray(data, length)));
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
