#pragma once

#include <QJsonValue>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>

namespace testplatform {

// Fixture files of one platform folder plus an in-memory overlay of state that requests or
// tests change. Files are read on every call, so a test may write or replace them while the
// platform runs. Every member is safe to call from any thread.
class Fixtures
{
public:
    explicit Fixtures(const QString& dir);

    QString dir() const { return m_dir; }

    // The parsed JSON of a file below the folder; Undefined when it is missing, unreadable,
    // not JSON, or outside the folder.
    QJsonValue json(const QString& relativePath) const;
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
    QString m_dir;
    mutable QMutex m_mutex;
    QMap<QString, QJsonValue> m_state;
};

} // namespace testplatform
