#include "fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace testplatform {

Fixtures::Fixtures(const QString& dir)
    : m_dir(dir.isEmpty() ? QString() : QFileInfo(dir).absoluteFilePath())
{
}

QString Fixtures::filePath(const QString& relativePath) const
{
    if (m_dir.isEmpty() || relativePath.isEmpty() || QDir::isAbsolutePath(relativePath))
        return {};
    const QString cleaned = QDir::cleanPath(relativePath);
    if (cleaned == ".." || cleaned.startsWith("../") || cleaned.contains('\\') || cleaned.contains(':'))
        return {};
    const QString root = QFileInfo(m_dir).canonicalFilePath();
    if (root.isEmpty())
        return {};
    const QString candidate = root + "/" + cleaned;
    // A file that exists must resolve inside the folder; one that does not yet exist is judged
    // by the folder it would be created in.
    QFileInfo info(candidate);
    QString resolved = info.exists() ? info.canonicalFilePath() : QFileInfo(info.absolutePath()).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = candidate;
    if (resolved != root && !resolved.startsWith(root + "/"))
        return {};
    return candidate;
}

Fixtures::Parsed* Fixtures::current(const QString& relativePath) const
{
    const QString path = filePath(relativePath);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_parsed.remove(relativePath);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    const auto known = m_parsed.find(relativePath);
    if (known != m_parsed.end() && known->bytes == bytes)
        return &*known;
    m_parsed.remove(relativePath);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return nullptr;
    Parsed parsed{bytes, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), {}};
    return &*m_parsed.insert(relativePath, std::move(parsed));
}

QJsonValue Fixtures::json(const QString& relativePath) const
{
    QMutexLocker lock(&m_parsedMutex);
    const Parsed* parsed = current(relativePath);
    return parsed ? parsed->value : QJsonValue(QJsonValue::Undefined);
}

std::shared_ptr<const void> Fixtures::derivedValue(const QString& relativePath, const char* kind, const Maker& make) const
{
    QMutexLocker lock(&m_parsedMutex);
    Parsed* parsed = current(relativePath);
    if (!parsed)
        return make(QJsonValue(QJsonValue::Undefined));
    std::shared_ptr<const void>& made = parsed->derived[QByteArray(kind)];
    if (!made)
        made = make(parsed->value);
    return made;
}

void Fixtures::setState(const QString& key, const QJsonValue& value)
{
    QMutexLocker lock(&m_mutex);
    m_state.insert(key, value);
}

QJsonValue Fixtures::state(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_state.value(key, QJsonValue(QJsonValue::Undefined));
}

QJsonValue Fixtures::updateState(const QString& key, const std::function<QJsonValue(const QJsonValue&)>& change)
{
    QMutexLocker lock(&m_mutex);
    const QJsonValue next = change(m_state.value(key, QJsonValue(QJsonValue::Undefined)));
    m_state.insert(key, next);
    return next;
}

void Fixtures::clearState()
{
    QMutexLocker lock(&m_mutex);
    m_state.clear();
}

QJsonValue Fixtures::setting(const QString& key) const
{
    const QJsonValue fromState = state(key);
    if (!fromState.isUndefined())
        return fromState;
    return json("platform.json").toObject().value(key);
}

} // namespace testplatform
