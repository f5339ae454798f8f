#include "certificationservice.h"

#include "accounts.h"
#include "platformsecrets.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <httplib.h>

namespace testplatform {

namespace {

// Codes the sign-in answers; an account's "status" selects one of the refusals.
constexpr int kOk = 0;
constexpr int kOtpRequired = 910;
constexpr int kOtpWrong = 912;
constexpr int kOtpSessionExpired = 913;
constexpr int kIdProtection = 552;
constexpr int kNotSubscribed = 602;
constexpr int kWrongCredentials = 560;   // "Please check your ID or password."
constexpr int kBadApplication = 403;
constexpr int kBadToken = 401;
constexpr int kDefaultLifetime = 3600;
constexpr int kDefaultOtpLifetime = 300;
constexpr int kProtectionAfter = 10;     // wrong passwords in a row

struct StatusCode
{
    const char* status;
    int code;
};

constexpr StatusCode kStatusCodes[] = {
    {"dormant", 550},          {"blocked", 551},       {"protected", 552},      {"ipDenied", 553},
    {"countryDenied", 554},    {"signInRefused", 568}, {"emailUnverified", 569}, {"withdrawing", 572},
    {"notSubscribed", 602},    {"withdrawn", 610},     {"mobilePassword", 701}, {"termsNotAgreed", 900},
    {"loginRefused", 590},
};

int refusalOf(const QJsonObject& account)
{
    if (account.contains("failCode"))
        return account.value("failCode").toInt();
    const QString status = account.value("status").toString();
    for (const StatusCode& entry : kStatusCodes) {
        if (status == QLatin1String(entry.status))
            return entry.code;
    }
    return kOk;
}

class Handler
{
public:
    explicit Handler(TestPlatform& platform)
        : m_platform(platform), m_accounts(platform.fixtures()), m_tokens(platform.fixtures()),
          m_secrets(platform.fixtures())
    {
    }

    QJsonObject login(const RecordedRequest& request);
    QJsonObject loginAuthCode(const RecordedRequest& request);
    QJsonObject loginOtp(const RecordedRequest& request);
    QJsonObject loginSns(const RecordedRequest& request, const QString& tokenField, const QString& accountField);
    QJsonObject applicationToken(const RecordedRequest& request);
    QJsonObject renew(const RecordedRequest& request);
    QJsonObject expire(const RecordedRequest& request);

private:
    int lifetimeFor(const QJsonObject& account) const;
    QJsonObject success(const QJsonObject& account, const QString& applicationKey, const QString& properties);
    QJsonObject tokenValue(const TokenStore::Issued& issued) const;
    bool launcherPair(const RecordedRequest& request) const;
    // The game whose own application this pair is ("application_key" and "application_secret"
    // of its games.json entry); 0 for none.
    qint64 gameOfApplication(const QString& key, const QString& secret) const;
    bool consumerPair(const QString& key, const QString& secret) const;
    int wrongPassword(const QString& userId);
    void clearWrongPasswords(const QString& userId);
    QString startOtpSession(const QString& userId);

    TestPlatform& m_platform;
    Accounts m_accounts;
    TokenStore m_tokens;
    PlatformSecrets m_secrets;
};

int Handler::lifetimeFor(const QJsonObject& account) const
{
    if (account.contains("tokenLifetime"))
        return account.value("tokenLifetime").toInt();
    const QJsonValue configured = m_platform.fixtures().setting("tokenLifetime");
    return configured.isDouble() ? configured.toInt() : kDefaultLifetime;
}

QJsonObject Handler::tokenValue(const TokenStore::Issued& issued) const
{
    return QJsonObject{{"access_token", issued.accessToken},
                       {"refresh_token", issued.refreshToken},
                       {"expire_in", issued.expireIn}};
}

QJsonObject Handler::success(const QJsonObject& account, const QString& applicationKey, const QString& properties)
{
    const TokenStore::Issued issued = m_tokens.issue(Accounts::memberNo(account), applicationKey, lifetimeFor(account));
    QJsonObject value = tokenValue(issued);
    value.insert("member", m_accounts.member(account, Accounts::parseProperties(properties)));
    value.insert("provider_cd", account.value("provider_cd").toString("QUARN"));
    return ServiceKit::result(kOk, value);
}

qint64 Handler::gameOfApplication(const QString& key, const QString& secret) const
{
    const QJsonValue file = m_platform.fixtures().json("games.json");
    const QJsonArray games = file.isObject() ? file.toObject().value("games").toArray() : file.toArray();
    for (const QJsonValue& game : games) {
        const QJsonObject entry = game.toObject();
        if (!key.isEmpty() && entry.value("application_key").toString() == key
            && entry.value("application_secret").toString() == secret)
            return entry.value("game_no").toVariant().toLongLong();
    }
    return 0;
}

bool Handler::consumerPair(const QString& key, const QString& secret) const
{
    return m_secrets.isApplicationPair(key, secret, {"game", "web", "launcher"}) || gameOfApplication(key, secret) != 0;
}

bool Handler::launcherPair(const RecordedRequest& request) const
{
    return m_secrets.isApplicationPair(ServiceKit::field(request, "application_key"),
                                       ServiceKit::field(request, "application_secret"), {"launcher"});
}

int Handler::wrongPassword(const QString& userId)
{
    int count = 0;
    m_platform.fixtures().updateState("wrongPasswords", [&](const QJsonValue& old) {
        QJsonObject counts = old.toObject();
        count = counts.value(userId).toInt() + 1;
        counts.insert(userId, count);
        return QJsonValue(counts);
    });
    return count;
}

void Handler::clearWrongPasswords(const QString& userId)
{
    m_platform.fixtures().updateState("wrongPasswords", [&](const QJsonValue& old) {
        QJsonObject counts = old.toObject();
        counts.remove(userId);
        return QJsonValue(counts);
    });
}

QString Handler::startOtpSession(const QString& userId)
{
    const QString session = TokenStore::randomText(24);
    const QJsonValue configured = m_platform.fixtures().setting("otpSessionLifetime");
    const int lifetime = configured.isDouble() ? configured.toInt() : kDefaultOtpLifetime;
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + qint64(lifetime) * 1000;
    m_platform.fixtures().updateState("otpSessions", [&](const QJsonValue& old) {
        QJsonObject sessions = old.toObject();
        sessions.insert(session, QJsonObject{{"user_id", userId}, {"expires_at", double(expiresAt)}});
        return QJsonValue(sessions);
    });
    return session;
}

QJsonObject Handler::login(const RecordedRequest& request)
{
    if (!launcherPair(request))
        return ServiceKit::result(kBadApplication, QJsonValue::Undefined, "unknown application");
    const QString userId = ServiceKit::field(request, "user_id");
    const QJsonObject account = m_accounts.byUserId(userId);
    if (account.isEmpty())
        return ServiceKit::result(kWrongCredentials, QJsonValue::Undefined, "unknown id or wrong password");
    if (m_platform.fixtures().state("wrongPasswords").toObject().value(userId).toInt() >= kProtectionAfter)
        return ServiceKit::result(kIdProtection, QJsonValue::Undefined, "id protection");

    QString password;
    const bool readable = m_secrets.decryptPassword(ServiceKit::field(request, "user_pwd"), &password);
    if (!readable || password != account.value("password").toString()) {
        const int wrong = wrongPassword(userId);
        return ServiceKit::result(wrong >= kProtectionAfter ? kIdProtection : kWrongCredentials,
                                  QJsonValue::Undefined, "unknown id or wrong password");
    }
    clearWrongPasswords(userId);

    const int refusal = refusalOf(account);
    if (refusal != kOk)
        return ServiceKit::result(refusal, QJsonValue::Undefined, account.value("status").toString());
    if (!account.value("otp").toString().isEmpty())
        return ServiceKit::result(kOtpRequired, startOtpSession(userId), "one-time password required");
    return success(account, ServiceKit::field(request, "application_key"), ServiceKit::field(request, "properties"));
}

QJsonObject Handler::loginOtp(const RecordedRequest& request)
{
    if (!launcherPair(request))
        return ServiceKit::result(kBadApplication, QJsonValue::Undefined, "unknown application");
    const QString session = ServiceKit::field(request, "session");
    const QJsonObject entry = m_platform.fixtures().state("otpSessions").toObject().value(session).toObject();
    if (session.isEmpty() || entry.isEmpty()
        || qint64(entry.value("expires_at").toDouble()) <= QDateTime::currentMSecsSinceEpoch())
        return ServiceKit::result(kOtpSessionExpired, QJsonValue::Undefined, "one-time password session expired");
    const QJsonObject account = m_accounts.byUserId(entry.value("user_id").toString());
    if (account.isEmpty() || ServiceKit::field(request, "otp_number") != account.value("otp").toString())
        return ServiceKit::result(kOtpWrong, QJsonValue::Undefined, "invalid one-time password");
    // A session serves one successful sign-in.
    m_platform.fixtures().updateState("otpSessions", [&](const QJsonValue& old) {
        QJsonObject sessions = old.toObject();
        sessions.remove(session);
        return QJsonValue(sessions);
    });
    return success(account, ServiceKit::field(request, "application_key"), ServiceKit::field(request, "properties"));
}

QJsonObject Handler::loginAuthCode(const RecordedRequest& request)
{
    const QString code = ServiceKit::field(request, "authorization_code");
    const QJsonObject account = m_accounts.byFieldValue("authorization_codes", code);
    bool fresh = false;
    if (!account.isEmpty()) {
        // Codes are single-use, as a game hands each one over once.
        m_platform.fixtures().updateState("usedAuthorizationCodes", [&](const QJsonValue& old) {
            QJsonArray used = old.toArray();
            fresh = !used.contains(code);
            if (fresh)
                used.append(code);
            return QJsonValue(used);
        });
    }
    if (!fresh)
        return ServiceKit::result(kWrongCredentials, QJsonValue::Undefined, "unknown authorization code");
    const int refusal = refusalOf(account);
    if (refusal != kOk)
        return ServiceKit::result(refusal, QJsonValue::Undefined, account.value("status").toString());
    return success(account, QStringLiteral("authorization_code"), ServiceKit::field(request, "properties"));
}

QJsonObject Handler::loginSns(const RecordedRequest& request, const QString& tokenField, const QString& accountField)
{
    if (!launcherPair(request))
        return ServiceKit::result(kBadApplication, QJsonValue::Undefined, "unknown application");
    const QString providerToken = ServiceKit::field(request, tokenField);
    const QJsonObject account = m_accounts.byFieldValue(accountField, providerToken);
    if (account.isEmpty())
        return ServiceKit::result(kNotSubscribed, QJsonValue::Undefined, "no subscription for this provider account");
    const int refusal = refusalOf(account);
    if (refusal != kOk)
        return ServiceKit::result(refusal, QJsonValue::Undefined, account.value("status").toString());
    return success(account, ServiceKit::field(request, "application_key"), ServiceKit::field(request, "properties"));
}

QJsonObject Handler::applicationToken(const RecordedRequest& request)
{
    const auto holder = m_tokens.check(ServiceKit::field(request, "access_token"));
    if (!holder)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token");
    const QString key = ServiceKit::field(request, "application_key");
    const QString secret = ServiceKit::field(request, "application_secret");
    if (!consumerPair(key, secret))
        return ServiceKit::result(kBadApplication, QJsonValue::Undefined, "unknown application");
    const QJsonObject account = m_accounts.byMemberNo(holder->memberNo);
    const TokenStore::Issued issued = m_tokens.issue(holder->memberNo, key, lifetimeFor(account));
    QJsonObject value = tokenValue(issued);
    if (const qint64 gameNo = gameOfApplication(key, secret))
        value.insert("game_no", gameNo);
    value.insert("member", m_accounts.member(account, Accounts::parseProperties(ServiceKit::field(request, "properties"))));
    return ServiceKit::result(kOk, value);
}

QJsonObject Handler::renew(const RecordedRequest& request)
{
    // The session's own renewal sends only the refresh token; a consumer's renewal also names
    // its application, which must then be a known pair.
    const QString key = ServiceKit::field(request, "application_key");
    if (ServiceKit::hasField(request, "application_key")
        && !consumerPair(key, ServiceKit::field(request, "application_secret")))
        return ServiceKit::result(kBadApplication, QJsonValue::Undefined, "unknown application");
    TokenStore::Holder holder;
    const auto probe = m_platform.fixtures().state("tokenStore").toObject().value("refresh").toObject()
                           .value(ServiceKit::field(request, "refresh_token")).toObject();
    // A consumer renews only the tokens issued to its own application.
    if (ServiceKit::hasField(request, "application_key") && !probe.isEmpty()
        && probe.value("application_key").toString() != key)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "refresh token of another application");
    const int lifetime = lifetimeFor(m_accounts.byMemberNo(qint64(probe.value("member_no").toDouble())));
    const auto issued = m_tokens.renew(ServiceKit::field(request, "refresh_token"), lifetime, &holder);
    if (!issued)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid refresh token");
    QJsonObject value = tokenValue(*issued);
    const QStringList properties = Accounts::parseProperties(ServiceKit::field(request, "properties"));
    if (!properties.isEmpty())
        value.insert("member", m_accounts.member(m_accounts.byMemberNo(holder.memberNo), properties));
    return ServiceKit::result(kOk, value);
}

QJsonObject Handler::expire(const RecordedRequest& request)
{
    if (!m_tokens.expire(ServiceKit::field(request, "access_token")))
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token");
    return ServiceKit::result(kOk);
}

} // namespace

void CertificationService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    const auto route = [&server, p](const char* path, QJsonObject (Handler::*method)(const RecordedRequest&)) {
        ServiceKit::post(server, path, [p, method](const httplib::Request& request, httplib::Response& response) {
            Handler handler(*p);
            ServiceKit::replyJson(response, (handler.*method)(ServiceKit::record(*p, "auth", request)));
        });
    };
    route("/v1.0/credentials/authorization", &Handler::login);
    route("/v1.0/authorization", &Handler::loginAuthCode);
    route("/v1.0/credentials/authenticator", &Handler::loginOtp);
    route("/v1.0/credentials/authorization/application", &Handler::applicationToken);
    route("/v1.0/common/renew", &Handler::renew);
    route("/v1.0/common/expire", &Handler::expire);
    ServiceKit::post(server, "/v1.0/sns/google", [p](const httplib::Request& request, httplib::Response& response) {
        Handler handler(*p);
        ServiceKit::replyJson(response, handler.loginSns(ServiceKit::record(*p, "auth", request), "google_token", "google_token"));
    });
    ServiceKit::post(server, "/v1.0/sns/facebook", [p](const httplib::Request& request, httplib::Response& response) {
        Handler handler(*p);
        ServiceKit::replyJson(response,
                              handler.loginSns(ServiceKit::record(*p, "auth", request), "facebook_token", "facebook_token"));
    });
}

} // namespace testplatform
