#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>

namespace testplatform {

// Fixture files of one platform folder plus an in-memory overlay of state that requests or
// tests change. Files are read on every call, so a test may write or replace them while the
// platform runs; a file is parsed again only when its bytes differ from the last read, so that
// thousands of members cost one parse, not one per request. Every member is safe to call from
// any thread.
class Fixtures
{
public:
    explicit Fixtures(const QString& dir);

    QString dir() const { return m_dir; }

    // The parsed JSON of a file below the folder; Undefined when it is missing, unreadable,
    // not JSON, or outside the folder.
    QJsonValue json(const QString& relativePath) const;
    // A value made from a file's parsed JSON (an index over it, say), made again only when the
    // file's bytes change; the same as make(json(relativePath)). make must not call back into
    // this object.
    template <typename T>
    std::shared_ptr<const T> derived(const QString& relativePath, const std::function<T(const QJsonValue&)>& make) const
    {
        return std::static_pointer_cast<const T>(
            derivedValue(relativePath, typeid(T).name(), [&make](const QJsonValue& value) -> std::shared_ptr<const void> {
                return std::make_shared<const T>(make(value));
            }));
    }
    // The absolute path of a file below the folder, or an empty text when the relative path
    // would leave it (absolute paths, "..", symlinks pointing out).
    QString filePath(const QString& relativePath) const;

    void setState(const QString& key, const QJsonValue& value);
    // Undefined when the key was never set.
    QJsonValue state(const QString& key) const;
    // Read-modify-write of one key under the lock, for counters and flags that concurrent
    // requests change; returns the stored value.
    QJsonValue updateState(const QString& key, const std::function<QJsonValue(const QJsonValue&)>& change);
    void clearState();

    // A switch a test may set either in the state overlay (wins) or in "platform.json".
    QJsonValue setting(const QString& key) const;

private:
    struct Parsed
    {
        QByteArray bytes;
        QJsonValue value;
        QHash<QByteArray, std::shared_ptr<const void>> derived;
    };
    using Maker = std::function<std::shared_ptr<const void>(const QJsonValue&)>;

    std::shared_ptr<const void> derivedValue(const QString& relativePath, const char* kind, const Maker& make) const;
    // The entry of the file as it is now; null when it cannot be read. Called under m_parsedMutex.
    Parsed* current(const QString& relativePath) const;

    QString m_dir;
    mutable QMutex m_parsedMutex;
    mutable QHash<QString, Parsed> m_parsed;
    mutable QMutex m_mutex;
    QMap<QString, QJsonValue> m_state;
};

} // namespace testplatform
