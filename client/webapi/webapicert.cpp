#include "webapicert.h"

#include "loginfile.h"
#include "platform/os/jsontext.h"
#include "remotelog.h"
#include "replycallback.h"
#include "serviceenvironment.h"
#include "trustedcertificates.h"
#include "webapicommon.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "platform/os/secretsettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <limits>

namespace {

constexpr int kSignInTimeoutMs = 10000;
constexpr int kRequestTimeoutMs = 5000;
constexpr int kHttpsPort = 443;
constexpr int kKeyLength = 32;

const QString kMemberProperties = QStringLiteral(
    "[\"member_no\",\"nickname\",\"user_id\",\"reg_dt\",\"birth_dt\",\"jid\",\"profile_img\",\"email_verify_yn\","
    "\"person_verify_yn\",\"parent_verify_yn\",\"country_cd\",\"language_cd\",\"withdraw_requet_dt\"]");
const QString kJidProperty = QStringLiteral("[\"jid\"]");

struct Provider
{
    QString authUrl;
    QString scope;
    QString redirectUri;
    QString clientId;
    QString extraName;
    QString extraValue;
    QString tokenUrl;
    QString clientSecret;
    QString platformPath;
    QString tokenField;
    QString logPath;
};

Provider google()
{
    const ServiceEnvironment& e = serviceEnvironment();
    return {e.googleAuthUrl, QStringLiteral("email profile"), QStringLiteral("urn:ietf:wg:oauth:2.0:oob:auto"),
            e.googleClientId, QStringLiteral("hl"), QStringLiteral("ko"), e.googleTokenUrl, e.googleClientSecret,
            QStringLiteral("/v1.0/sns/google"), QStringLiteral("google_token"), QStringLiteral("google")};
}

Provider facebook()
{
    const ServiceEnvironment& e = serviceEnvironment();
    return {e.facebookAuthUrl, QStringLiteral("public_profile"), e.facebookLoginSuccessUrl, e.facebookAppId,
            QStringLiteral("display"), QStringLiteral("popup"), e.facebookTokenUrl, e.facebookAppSecret,
            QStringLiteral("/v1.0/sns/facebook"), QStringLiteral("facebook_token"), QStringLiteral("facebook")};
}

QByteArray encodedPair(const QString& name, const QString& value)
{
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
}

QNetworkRequest providerRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setSslConfiguration(trustedSslConfiguration());
    // The authorization answer is a redirect the client reads itself, not one to follow.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString machineKey()
{
    QString device = getDeviceId();
    device.remove(QLatin1Char(':'));
    const QString seed = SecretSettings::common(QStringLiteral("deviceKeySeed"));
    const int n = qMin(device.size(), seed.size());
    return seed.left(kKeyLength - n) + device.left(n);
}

bool isWholeSession(const AuthToken& token)
{
    return !token.accessToken.isEmpty() && !token.refreshToken.isEmpty() && token.expireIn > 0;
}

qint64 signedInMember(const QString& reply)
{
    const QJsonObject member = JsonText::read(reply.toUtf8())
                                   .object()
                                   .value(QLatin1String("value"))
                                   .toObject()
                                   .value(QLatin1String("member"))
                                   .toObject();
    return member.value(QLatin1String("member_no")).toVariant().toLongLong();
}

// What a receiver of a sign-in gets instead of an answer the client cannot take as a session.
QString refusal(int code)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("result"), QString::number(code)}}).toJson(QJsonDocument::Compact));
}

} // namespace

bool parseTokenReply(const QString& reply, AuthToken& token)
{
    QJsonParseError error;
    const QJsonDocument document = JsonText::read(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    token.accessToken.clear();
    token.refreshToken.clear();
    token.expireIn = 0;
    const QJsonObject value = document.object().value(QLatin1String("value")).toObject();
    if (value.contains(QLatin1String("access_token")))
        token.accessToken = value.value(QLatin1String("access_token")).toString();
    if (value.contains(QLatin1String("refresh_token")))
        token.refreshToken = value.value(QLatin1String("refresh_token")).toString();
    if (value.contains(QLatin1String("expire_in"))) {
        const QJsonValue lifetime = value.value(QLatin1String("expire_in"));
        token.expireIn = lifetime.isDouble() ? int(qBound(0.0, lifetime.toDouble(), double(std::numeric_limits<int>::max())))
                                             : 0;
    }
    return true;
}

WebapiCert::WebapiCert()
    : m_appKey(serviceEnvironment().launcherAppKey)
    , m_appSecret(serviceEnvironment().launcherAppSecret)
{
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { renewToken(this, "onRefreshToken"); });
}

WebapiCert::~WebapiCert()
{
    m_refreshTimer.stop();
    storeToken(AuthToken{});
}

void WebapiCert::setRenewalTiming(int marginMs, int retryMs)
{
    m_marginMs = marginMs;
    m_retryMs = retryMs;
}

QString WebapiCert::authUrl(const QString& path) const
{
    return serviceEnvironment().authBaseUrl + path;
}

void WebapiCert::registerReceiver(QObject* receiver, const char* member, qint64 expectedMember)
{
    m_loginReceiver = receiver;
    m_loginMember = member ? QByteArray(member) : QByteArray();
    m_expectedMember = expectedMember;
}

void WebapiCert::sendSignIn(const QString& path, const QMap<QString, QString>& fields, int timeoutMs)
{
    m_rest.httpRequestAsync(authUrl(path), fields, this, "onLoginRes", QRestMgr::Form, false, kHttpsPort, true,
                            timeoutMs);
}

void WebapiCert::login(QObject* receiver, const char* member, const QString& userId, const QString& password,
                       bool forceLogin)
{
    const std::string wirePassword =
        EncryptAES(decryptPassword(password).toStdString(), serviceEnvironment().passwordKey.toStdString());
    const QMap<QString, QString> fields = {
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("user_pwd"), QString::fromStdString(wirePassword)},
        {QStringLiteral("application_key"), m_appKey},
        {QStringLiteral("application_secret"), m_appSecret},
        {QStringLiteral("ip"), getClientIp()},
        {QStringLiteral("force_login"), boolText(forceLogin)},
        {QStringLiteral("properties"), kMemberProperties},
    };
    registerReceiver(receiver, member);
    sendSignIn(QStringLiteral("/v1.0/credentials/authorization"), fields, kSignInTimeoutMs);
}

void WebapiCert::loginAuthCode(QObject* receiver, const char* member, const QString& authorizationCode,
                               qint64 expectedMember)
{
    const QMap<QString, QString> fields = {
        {QStringLiteral("authorization_code"), authorizationCode},
        {QStringLiteral("ip"), getClientIp()},
        {QStringLiteral("properties"), kMemberProperties},
    };
    registerReceiver(receiver, member, expectedMember);
    sendSignIn(QStringLiteral("/v1.0/authorization"), fields, kSignInTimeoutMs);
}

void WebapiCert::loginOTP(QObject* receiver, const char* member, const QString& session, const QString& otpNumber)
{
    const QMap<QString, QString> fields = {
        {QStringLiteral("session"), session},
        {QStringLiteral("otp_number"), otpNumber},
        {QStringLiteral("application_key"), m_appKey},
        {QStringLiteral("application_secret"), m_appSecret},
        {QStringLiteral("ip"), getClientIp()},
        {QStringLiteral("properties"), kMemberProperties},
    };
    registerReceiver(receiver, member);
    sendSignIn(QStringLiteral("/v1.0/credentials/authenticator"), fields, kRequestTimeoutMs);
}

QString WebapiCert::acceptSignIn(const QString& reply, qint64 expectedMember)
{
    if (getResultCode(reply) != 0)
        return reply;
    AuthToken fresh;
    if (!parseTokenReply(reply, fresh) || !isWholeSession(fresh))
        return refusal(kIncompleteSession);
    if (expectedMember != 0 && signedInMember(reply) != expectedMember) {
        // The server has opened a session for whoever owns the code; it is ended, not used.
        expireToken(fresh.accessToken);
        return refusal(kForeignCode);
    }
    storeToken(fresh);
    return reply;
}

void WebapiCert::expireToken(const QString& accessToken)
{
    m_rest.httpRequestAsync(authUrl(QStringLiteral("/v1.0/common/expire")),
                            {{QStringLiteral("access_token"), accessToken}, {QStringLiteral("ip"), getClientIp()}},
                            nullptr, nullptr, QRestMgr::Form, false, kHttpsPort, true, kRequestTimeoutMs);
}

void WebapiCert::onLoginRes(const QString& szRes)
{
    const QString reply = acceptSignIn(szRes, m_expectedMember);
    if (getResultCode(reply) == 0)
        scheduleRefresh(qint64(m_token.expireIn) * 1000 - m_marginMs);

    const QPointer<QObject> receiver = m_loginReceiver;
    const QByteArray member = m_loginMember;
    registerReceiver(nullptr, nullptr);
    if (receiver && !member.isEmpty())
        QMetaObject::invokeMethod(receiver, member.constData(), Qt::AutoConnection, Q_ARG(QString, reply));
}

int WebapiCert::logout(QString& reply)
{
    if (m_token.accessToken.isEmpty())
        return 0;
    reply = m_rest.httpRequest(authUrl(QStringLiteral("/v1.0/common/expire")),
                               {{QStringLiteral("access_token"), m_token.accessToken}, {QStringLiteral("ip"), getClientIp()}},
                               QRestMgr::Form, false, kHttpsPort, true, kRequestTimeoutMs);
    const int code = getResultCode(reply);
    if (code == 0) {
        AuthToken none;
        none.expireIn = 0;
        storeToken(none);
        // Renewing a token that no longer exists would only fail every few seconds until the
        // next sign-in.
        m_refreshTimer.stop();
    }
    return code;
}

QString WebapiCert::requestWebSignInCode(const QString& webAccessToken)
{
    const QString reply = m_rest.httpRequest(serviceEnvironment().memberLauncherCodeUrl,
                                             {{QStringLiteral("access_token"), webAccessToken}}, QRestMgr::Form, false,
                                             kHttpsPort, true, kRequestTimeoutMs);
    if (getResultCode(reply) != 0)
        return {};
    return JsonText::read(reply.toUtf8())
        .object()
        .value(QLatin1String("value"))
        .toObject()
        .value(QLatin1String("code"))
        .toString();
}

QMap<QString, QString> WebapiCert::applicationTokenFields(const QString& key, const QString& secret) const
{
    return {{QStringLiteral("access_token"), m_token.accessToken},
            {QStringLiteral("application_key"), key},
            {QStringLiteral("application_secret"), secret},
            {QStringLiteral("ip"), getClientIp()},
            {QStringLiteral("properties"), kJidProperty}};
}

QMap<QString, QString> WebapiCert::renewalFields(const QString& key, const QString& secret, const QString& refreshToken)
{
    return {{QStringLiteral("application_key"), key},
            {QStringLiteral("application_secret"), secret},
            {QStringLiteral("refresh_token"), refreshToken},
            {QStringLiteral("ip"), getClientIp()},
            {QStringLiteral("properties"), kJidProperty}};
}

int WebapiCert::requestApplicationToken(const QString& key, const QString& secret, QString& reply)
{
    reply = m_rest.httpRequest(authUrl(QStringLiteral("/v1.0/credentials/authorization/application")),
                               applicationTokenFields(key, secret), QRestMgr::Form, false, kHttpsPort, true,
                               kRequestTimeoutMs);
    return getResultCode(reply);
}

int WebapiCert::requestRefreshToken(const QString& key, const QString& secret, const QString& refreshToken,
                                    QString& reply)
{
    reply = m_rest.httpRequest(authUrl(QStringLiteral("/v1.0/common/renew")), renewalFields(key, secret, refreshToken),
                               QRestMgr::Form, false, kHttpsPort, true, kRequestTimeoutMs);
    return getResultCode(reply);
}

void WebapiCert::sendAsync(const QString& path, const QMap<QString, QString>& fields, QObject* context,
                           const ReplyDone& done)
{
    auto* receiver = new ReplyCallback(context, [done](const QString& reply) { done(getResultCode(reply), reply); });
    m_rest.httpRequestAsync(authUrl(path), fields, receiver, ReplyCallback::kMember, QRestMgr::Form, false, kHttpsPort,
                            true, kRequestTimeoutMs);
}

void WebapiCert::requestApplicationTokenAsync(const QString& key, const QString& secret, QObject* context,
                                              const ReplyDone& done)
{
    sendAsync(QStringLiteral("/v1.0/credentials/authorization/application"), applicationTokenFields(key, secret),
              context, done);
}

void WebapiCert::requestRefreshTokenAsync(const QString& key, const QString& secret, const QString& refreshToken,
                                          QObject* context, const ReplyDone& done)
{
    sendAsync(QStringLiteral("/v1.0/common/renew"), renewalFields(key, secret, refreshToken), context, done);
}

void WebapiCert::renewToken(QObject* receiver, const char* member)
{
    if (m_renewing)
        return;
    m_renewing = true;
    // Every renewal reply passes through onRefreshToken, which alone ends the renewal; another
    // receiver gets the reply afterwards.
    const bool ownHandler = receiver == this && member && QByteArray(member) == "onRefreshToken";
    m_renewReceiver = ownHandler ? nullptr : receiver;
    m_renewMember = ownHandler || !member ? QByteArray() : QByteArray(member);
    m_rest.httpRequestAsync(authUrl(QStringLiteral("/v1.0/common/renew")),
                            {{QStringLiteral("refresh_token"), m_token.refreshToken}, {QStringLiteral("ip"), getClientIp()}},
                            this, "onRefreshToken", QRestMgr::Form, false, kHttpsPort, true, kRequestTimeoutMs);
}

void WebapiCert::onRefreshToken(const QString& szRes)
{
    m_renewing = false;
    AuthToken renewed;
    if (getResultCode(szRes) != 0 || !parseTokenReply(szRes, renewed)) {
        scheduleRefresh(m_retryMs);
    } else {
        storeToken(renewed);
        emit signalTokenRenewed(m_token.accessToken);
        scheduleRefresh(qint64(m_token.expireIn) * 1000 - m_marginMs);
    }
    emit renewalFinished();

    const QPointer<QObject> receiver = m_renewReceiver;
    const QByteArray member = m_renewMember;
    m_renewReceiver = nullptr;
    m_renewMember.clear();
    if (receiver && !member.isEmpty())
        QMetaObject::invokeMethod(receiver, member.constData(), Qt::AutoConnection, Q_ARG(QString, szRes));
}

void WebapiCert::scheduleRefresh(qint64 intervalMs)
{
    // A lifetime without its margin (or none at all) leaves nothing to schedule; lifetimes
    // beyond the timer's range are renewed at the latest time it can express.
    if (intervalMs < 0) {
        m_refreshTimer.stop();
        return;
    }
    m_refreshTimer.start(int(qMin<qint64>(intervalMs, std::numeric_limits<int>::max())));
}

void WebapiCert::getToken(QString& access, QString& refresh, int& expireIn) const
{
    access = m_token.accessToken;
    refresh = m_token.refreshToken;
    expireIn = m_token.expireIn;
}

QString WebapiCert::getAccessToken() const
{
    const QMutexLocker lock(&m_tokenLock);
    return m_token.accessToken;
}

void WebapiCert::storeToken(const AuthToken& token)
{
    const QMutexLocker lock(&m_tokenLock);
    m_token = token;
}

QString WebapiCert::encryptPassword(const QString& text)
{
    return QString::fromStdString(EncryptAES(text.toStdString(), machineKey().toStdString()));
}

QString WebapiCert::decryptPassword(const QString& text)
{
    std::string plain;
    if (!DecryptAES(text.toStdString(), machineKey().toStdString(), plain))
        return {};
    return QString::fromStdString(plain);
}

bool WebapiCert::writeCredentialFile(const QString& path, const QString& id, const QString& credential)
{
    return LoginFile::write(path, id, credential);
}

bool WebapiCert::readCredentialFile(const QString& path, QString* id, QString* credential)
{
    return LoginFile::read(path, id, credential);
}

void WebapiCert::requestSnsCode(const QString& provider, TextCallback codeCallback,
                                const QueryItems& authorizationItems, const QueryItems& tokenItems)
{
    m_snsProvider = provider;
    m_snsTokenItems = tokenItems;
    m_codeCallback = std::move(codeCallback);
    connect(&m_codeManager, &QNetworkAccessManager::finished, this, &WebapiCert::userCodeRequestFinished,
            Qt::UniqueConnection);
    const Provider p = provider == QLatin1String("GP") ? google() : facebook();
    QByteArray query = encodedPair(QStringLiteral("scope"), p.scope) + '&'
                             + encodedPair(QStringLiteral("redirect_uri"), p.redirectUri) + '&'
                             + encodedPair(QStringLiteral("response_type"), QStringLiteral("code")) + '&'
                             + encodedPair(QStringLiteral("client_id"), p.clientId) + '&'
                             + encodedPair(p.extraName, p.extraValue);
    for (const auto& item : authorizationItems)
        query += '&' + encodedPair(item.first, item.second);
    m_codeManager.get(providerRequest(QUrl(p.authUrl + QLatin1Char('?') + QString::fromLatin1(query))));
}

void WebapiCert::userCodeRequestFinished(QNetworkReply* networkReply)
{
    disconnect(&m_codeManager, nullptr, this, nullptr);
    networkReply->deleteLater();
    const QVariant target = networkReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    // What follows opens modal windows; their event loops must not run inside the manager's
    // own delivery of this reply, which Qt is still using, so they start once it is over.
    if (!target.isValid()) {
        // The provider's answer may carry the client's registration; only the error is kept.
        qDebug("WebapiCert::userCodeRequestFinished   %s User code response: no redirect",
               qUtf8Printable(networkReply->errorString()));
        QMetaObject::invokeMethod(this, &WebapiCert::providerUnreachable, Qt::QueuedConnection);
        return;
    }
    const QString address = networkReply->url().resolved(target.toUrl()).toString();
    if (m_codeCallback) {
        QMetaObject::invokeMethod(
            this, [callback = m_codeCallback, address] { callback(address); }, Qt::QueuedConnection);
    }
}

void WebapiCert::checkSnsPage(const QString& text, TextCallback resultCallback)
{
    m_snsResultCallback = std::move(resultCallback);
    if (m_snsProvider == QLatin1String("GP")) {
        const QString marker = QStringLiteral("Success code=");
        if (!text.startsWith(marker))
            return;
        requestSnsToken(text.mid(marker.size()));
        RemoteLog::Instance().sendLog(QStringLiteral("login.success"), QJsonObject{{QStringLiteral("path"), google().logPath}});
    } else if (m_snsProvider == QLatin1String("FB")) {
        const QStringList parts = text.split(QLatin1Char('?'));
        if (parts.size() < 2 || parts[0] != serviceEnvironment().facebookLoginSuccessUrl)
            return;
        const QStringList pieces = parts[1].split(QLatin1Char('='));
        if (pieces.size() < 2)
            return;
        requestSnsToken(pieces[1].split(QLatin1Char('&')).first());
        RemoteLog::Instance().sendLog(QStringLiteral("login.success"), QJsonObject{{QStringLiteral("path"), facebook().logPath}});
    }
}

void WebapiCert::requestSnsToken(const QString& code)
{
    connect(&m_tokenManager, &QNetworkAccessManager::finished, this, &WebapiCert::tokenRequestFinished,
            Qt::UniqueConnection);
    const bool isGoogle = m_snsProvider == QLatin1String("GP");
    const Provider p = isGoogle ? google() : facebook();
    QByteArray body = encodedPair(QStringLiteral("code"), code) + '&'
                      + encodedPair(QStringLiteral("client_id"), p.clientId) + '&'
                      + encodedPair(QStringLiteral("client_secret"), p.clientSecret) + '&'
                      + encodedPair(QStringLiteral("redirect_uri"), p.redirectUri);
    if (isGoogle)
        body += '&' + encodedPair(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    for (const auto& item : m_snsTokenItems)
        body += '&' + encodedPair(item.first, item.second);
    m_tokenManager.post(providerRequest(QUrl(p.tokenUrl)), body);
}

void WebapiCert::tokenRequestFinished(QNetworkReply* networkReply)
{
    // The provider's token comes from its JSON answer; a failed or foreign answer gives an
    // empty token, which the platform then refuses.
    const QByteArray body = networkReply->readAll();
    const QString providerToken =
        JsonText::read(body).object().value(QLatin1String("access_token")).toString();
    networkReply->deleteLater();
    // The sign-in that follows opens the main window, whose start-up runs event loops; none of
    // that may happen inside the manager's delivery of this reply.
    QMetaObject::invokeMethod(this, [this, providerToken] { finishSnsLogin(providerToken); }, Qt::QueuedConnection);
}

int WebapiCert::loginSns(const QString& providerToken, QString& reply, const QString& provider, bool forceLogin)
{
    const Provider p = provider.compare(QLatin1String("GP"), Qt::CaseInsensitive) == 0 ? google() : facebook();
    reply = m_rest.httpRequest(authUrl(p.platformPath),
                               {{p.tokenField, providerToken},
                                {QStringLiteral("application_key"), m_appKey},
                                {QStringLiteral("application_secret"), m_appSecret},
                                {QStringLiteral("ip"), getClientIp()},
                                {QStringLiteral("force_login"), boolText(forceLogin)},
                                {QStringLiteral("properties"), kMemberProperties}},
                               QRestMgr::Form, false, kHttpsPort, true, kSignInTimeoutMs);
    return getResultCode(reply);
}

void WebapiCert::finishSnsLogin(const QString& providerToken)
{
    QString answer;
    loginSns(providerToken, answer, m_snsProvider, true);
    const QString reply = acceptSignIn(answer, 0);
    if (getResultCode(reply) == 0)
        scheduleRefresh(qint64(m_token.expireIn) * 1000);
    m_snsProvider.clear();
    m_snsTokenItems.clear();
    disconnect(&m_tokenManager, nullptr, this, nullptr);
    if (m_snsResultCallback)
        m_snsResultCallback(reply);
}
