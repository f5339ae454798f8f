#include "tokenstore.h"

#include "fixtures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRandomGenerator>

namespace testplatform {

namespace {

const QString kKey = "tokenStore";

QJsonObject makeEntry(qint64 memberNo, const QString& applicationKey, qint64 expiresAt, const QString& partner)
{
    return QJsonObject{{"member_no", double(memberNo)},
                       {"application_key", applicationKey},
                       {"expires_at", double(expiresAt)},
                       {"partner", partner}};
}

TokenStore::Issued addPair(QJsonObject& store, qint64 memberNo, const QString& applicationKey, int lifetimeSeconds)
{
    TokenStore::Issued issued;
    issued.accessToken = TokenStore::randomText(12) + "." + TokenStore::randomText(24) + "." + TokenStore::randomText(24);
    issued.refreshToken = TokenStore::randomText(32);
    issued.expireIn = lifetimeSeconds;
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + qint64(lifetimeSeconds) * 1000;
    QJsonObject access = store.value("access").toObject();
    QJsonObject refresh = store.value("refresh").toObject();
    access.insert(issued.accessToken, makeEntry(memberNo, applicationKey, expiresAt, issued.refreshToken));
    refresh.insert(issued.refreshToken, makeEntry(memberNo, applicationKey, 0, issued.accessToken));
    store.insert("access", access);
    store.insert("refresh", refresh);
    return issued;
}

void removePair(QJsonObject& store, const QString& accessToken, const QString& refreshToken)
{
    QJsonObject access = store.value("access").toObject();
    QJsonObject refresh = store.value("refresh").toObject();
    access.remove(accessToken);
    refresh.remove(refreshToken);
    store.insert("access", access);
    store.insert("refresh", refresh);
}

} // namespace

QString TokenStore::randomText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    for (int i = bytes / 4 * 4; i < bytes; ++i)
        data[i] = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TokenStore::Issued TokenStore::issue(qint64 memberNo, const QString& applicationKey, int lifetimeSeconds)
{
    Issued issued;
    m_fixtures.updateState(kKey, [&](const QJsonValue& old) {
        QJsonObject store = old.toObject();
        issued = addPair(store, memberNo, applicationKey, lifetimeSeconds);
        return QJsonValue(store);
    });
    return issued;
}

std::optional<TokenStore::Holder> TokenStore::check(const QString& accessToken) const
{
    if (accessToken.isEmpty())
        return std::nullopt;
    const QJsonObject entry =
        m_fixtures.state(kKey).toObject().value("access").toObject().value(accessToken).toObject();
    if (entry.isEmpty() || qint64(entry.value("expires_at").toDouble()) <= QDateTime::currentMSecsSinceEpoch())
        return std::nullopt;
    return Holder{qint64(entry.value("member_no").toDouble()), entry.value("application_key").toString()};
}

std::optional<TokenStore::Issued> TokenStore::renew(const QString& refreshToken, int lifetimeSeconds, Holder* holder)
{
    std::optional<Issued> issued;
    if (refreshToken.isEmpty())
        return issued;
    m_fixtures.updateState(kKey, [&](const QJsonValue& old) {
        QJsonObject store = old.toObject();
        const QJsonObject entry = store.value("refresh").toObject().value(refreshToken).toObject();
        if (entry.isEmpty())
            return old;
        const Holder owner{qint64(entry.value("member_no").toDouble()), entry.value("application_key").toString()};
        removePair(store, entry.value("partner").toString(), refreshToken);
        issued = addPair(store, owner.memberNo, owner.applicationKey, lifetimeSeconds);
        if (holder)
            *holder = owner;
        return QJsonValue(store);
    });
    return issued;
}

bool TokenStore::expire(const QString& accessToken)
{
    bool known = false;
    m_fixtures.updateState(kKey, [&](const QJsonValue& old) {
        QJsonObject store = old.toObject();
        const QJsonObject entry = store.value("access").toObject().value(accessToken).toObject();
        known = !entry.isEmpty();
        if (known)
            removePair(store, accessToken, entry.value("partner").toString());
        return QJsonValue(store);
    });
    return known;
}

} // namespace testplatform
