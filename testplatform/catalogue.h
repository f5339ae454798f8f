#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace testplatform {

class Fixtures;

// The games of "games.json" (an array, or {"games": [...]}) and each member's library: the
// account's "games" plus what requests bought (state "purchases"), and play logs: the
// account's "play_logs" plus what game-log requests added (state "playLogs").
class Catalogue
{
public:
    explicit Catalogue(Fixtures& fixtures) : m_fixtures(fixtures) {}

    QJsonArray games() const;
    QJsonObject game(qint64 gameNo) const;
    static qint64 gameNo(const QJsonValue& value);

    QList<qint64> library(const QJsonObject& account) const;
    void addToLibrary(qint64 memberNo, qint64 gameNo);

    QJsonArray playLogs(const QJsonObject& account) const;
    void addPlayTime(qint64 memberNo, qint64 gameNo, qint64 minutes);

private:
    Fixtures& m_fixtures;
};

} // namespace testplatform
