#include "gamefriendrequest.h"

#include "platform/os/jsontext.h"
#include "trustedauthorities.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <limits>
#include <memory>

namespace HV {
namespace Messenger {
namespace {

QSslConfiguration verifiedTls()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> authorities = trustedAuthorities();
    if (!authorities.isEmpty())
        tls.setCaCertificates(authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

// A number beyond the integer's range (the cast would be undefined) reads as -1: neither a
// success result nor a member.
long long number(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toLongLong();
    const double number = value.toDouble();
    const bool representable = number >= double(std::numeric_limits<long long>::min())
                               && number < double(std::numeric_limits<long long>::max());
    return representable ? static_cast<long long>(number) : -1;
}

} // namespace

GameFriendRequest::GameFriendRequest(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

void GameFriendRequest::ask(const QString& webBase, const QString& token, long long memberNo, long long gameNo,
                            Done done)
{
    GameFriendInfo info;
    info.memberNo = memberNo;
    info.gameNo = gameNo;
    const QUrl url(webBase + QStringLiteral("/msg/v1.0/recommend/gamefriend/list"));
    // The token goes nowhere but to a verified HTTPS address.
    if (url.scheme() != QLatin1String("https") || token.isEmpty() || gameNo <= 0) {
        QTimer::singleShot(0, this, [done, info] { done(false, info); });
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(verifiedTls());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTimeoutMs);
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("access_token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
    form.addQueryItem(QStringLiteral("game_no"), QString::number(gameNo));
    QNetworkReply* reply = m_network->post(request, form.query(QUrl::FullyEncoded).toLatin1());
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswer)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done, info]() mutable {
        reply->deleteLater();
        const bool transferred = reply->error() == QNetworkReply::NoError;
        const bool ok = transferred && parse(reply->readAll(), info);
        done(ok, info);
    });
}

bool GameFriendRequest::parse(const QByteArray& body, GameFriendInfo& info)
{
    if (body.size() > kMaxAnswer)
        return false;
    const QJsonObject root = JsonText::read(body).object();
    // A numeric "result" counts by its value, never by being present.
    if (!root.contains(QStringLiteral("result")) || number(root.value(QStringLiteral("result"))) != 0)
        return false;
    const QJsonArray list = root.value(QStringLiteral("value")).toObject().value(QStringLiteral("list")).toArray();
    info.friends.clear();
    for (const QJsonValue& item : list) {
        if (int(info.friends.size()) >= kMaxEntries)
            break;
        const QJsonObject entry = item.toObject();
        const long long member = number(entry.value(QStringLiteral("member_no")));
        if (member <= 0 || member == info.memberNo)
            continue;
        info.friends.push_back({member, entry.value(QStringLiteral("nickname")).toString().left(kMaxNickname).toStdWString()});
    }
    return true;
}

} // namespace Messenger
} // namespace HV
