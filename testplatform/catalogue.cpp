#include "catalogue.h"

#include "accounts.h"
#include "fixtures.h"

#include <QDateTime>

namespace testplatform {

QJsonArray Catalogue::games() const
{
    const QJsonValue file = m_fixtures.json("games.json");
    return file.isArray() ? file.toArray() : file.toObject().value("games").toArray();
}

qint64 Catalogue::gameNo(const QJsonValue& value)
{
    return value.isString() ? value.toString().toLongLong() : qint64(value.toDouble());
}

QJsonObject Catalogue::game(qint64 number) const
{
    for (const QJsonValue& item : games()) {
        if (gameNo(item.toObject().value("game_no")) == number)
            return item.toObject();
    }
    return {};
}

QList<qint64> Catalogue::library(const QJsonObject& account) const
{
    QList<qint64> numbers;
    for (const QJsonValue& item : account.value("games").toArray())
        numbers.append(gameNo(item));
    const QString member = QString::number(Accounts::memberNo(account));
    for (const QJsonValue& item : m_fixtures.state("purchases").toObject().value(member).toArray()) {
        if (!numbers.contains(gameNo(item)))
            numbers.append(gameNo(item));
    }
    return numbers;
}

void Catalogue::addToLibrary(qint64 memberNo, qint64 number)
{
    m_fixtures.updateState("purchases", [&](const QJsonValue& old) {
        QJsonObject purchases = old.toObject();
        QJsonArray games = purchases.value(QString::number(memberNo)).toArray();
        if (!games.contains(double(number)))
            games.append(double(number));
        purchases.insert(QString::number(memberNo), games);
        return QJsonValue(purchases);
    });
}

QJsonArray Catalogue::playLogs(const QJsonObject& account) const
{
    QMap<qint64, QJsonObject> byGame;
    for (const QJsonValue& item : account.value("play_logs").toArray())
        byGame.insert(gameNo(item.toObject().value("game_no")), item.toObject());
    const QString member = QString::number(Accounts::memberNo(account));
    const QJsonObject added = m_fixtures.state("playLogs").toObject().value(member).toObject();
    for (auto it = added.begin(); it != added.end(); ++it) {
        const qint64 number = it.key().toLongLong();
        QJsonObject log = byGame.value(number, QJsonObject{{"game_no", double(number)}, {"play_time", 0}});
        const QJsonObject extra = it.value().toObject();
        log.insert("play_time", log.value("play_time").toDouble() + extra.value("play_time").toDouble());
        log.insert("last_play_date", extra.value("last_play_date"));
        byGame.insert(number, log);
    }
    QJsonArray logs;
    for (const QJsonObject& log : byGame)
        logs.append(log);
    return logs;
}

void Catalogue::addPlayTime(qint64 memberNo, qint64 number, qint64 minutes)
{
    m_fixtures.updateState("playLogs", [&](const QJsonValue& old) {
        QJsonObject logs = old.toObject();
        QJsonObject member = logs.value(QString::number(memberNo)).toObject();
        QJsonObject log = member.value(QString::number(number)).toObject();
        log.insert("play_time", log.value("play_time").toDouble() + double(minutes));
        log.insert("last_play_date", double(QDateTime::currentMSecsSinceEpoch()));
        member.insert(QString::number(number), log);
        logs.insert(QString::number(memberNo), member);
        return QJsonValue(logs);
    });
}

} // namespace testplatform
