#include "socialproviderservice.h"

#include "accounts.h"
#include "platformsecrets.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QCryptographicHash>
#include <QUrl>

#include <httplib.h>

namespace testplatform {

namespace {

struct Provider
{
    QString name;          // "google" or "facebook"
    QString idKey;         // SecretSettings key of the client id
    QString secretKey;     // SecretSettings key of the client secret
    QString tokenField;    // account field with the provider token
};

const Provider kGoogle{"google", "googleClientId", "googleClientSecret", "google_token"};
const Provider kFacebook{"facebook", "facebookAppId", "facebookAppSecret", "facebook_token"};
const QString kFacebookSuccessPath = "/connect/login_success.html";

QString secret(const Fixtures& fixtures, const QString& key)
{
    return PlatformSecrets(fixtures).value(key);
}

QString origin(const httplib::Request& request)
{
    const QString scheme = request.ssl ? "https" : "http";
    return scheme + "://" + QString::fromStdString(request.get_header_value("Host"));
}

void replyPage(httplib::Response& response, const QString& title, int status = 200)
{
    response.status = status;
    const QString html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title.toHtmlEscaped()
                         + "</title></head><body><p>" + title.toHtmlEscaped() + "</p></body></html>";
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

// A one-time code for the provider token of the chosen account; empty when there is none.
// A PKCE challenge given with the request binds the code to its verifier.
QString issueCode(TestPlatform& platform, const Provider& provider, const QString& challenge)
{
    const Accounts accounts(platform.fixtures());
    QJsonObject account = accounts.byUserId(platform.fixtures().setting(provider.name + "Account").toString());
    if (account.isEmpty()) {
        for (const QJsonValue& item : accounts.all()) {
            if (!item.toObject().value(provider.tokenField).toString().isEmpty()) {
                account = item.toObject();
                break;
            }
        }
    }
    const QString token = account.value(provider.tokenField).toString();
    if (token.isEmpty())
        return {};
    const QString code = TokenStore::randomText(18);
    platform.fixtures().updateState("providerCodes", [&](const QJsonValue& old) {
        QJsonObject codes = old.toObject();
        codes.insert(code, QJsonObject{{"provider", provider.name}, {"token", token}, {"challenge", challenge}});
        return QJsonValue(codes);
    });
    return code;
}

// The S256 challenge of a PKCE verifier (RFC 7636).
QString challengeOf(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Swaps a code for its provider token once; empty when unknown, used, of another provider or
// (for a code bound to a challenge) without the matching verifier.
QString redeemCode(TestPlatform& platform, const Provider& provider, const QString& code, const QString& verifier)
{
    QString token;
    platform.fixtures().updateState("providerCodes", [&](const QJsonValue& old) {
        QJsonObject codes = old.toObject();
        const QJsonObject entry = codes.value(code).toObject();
        const QString challenge = entry.value("challenge").toString();
        const bool proven = challenge.isEmpty() || challengeOf(verifier) == challenge;
        if (entry.value("provider").toString() == provider.name && proven) {
            token = entry.value("token").toString();
            codes.remove(code);
        }
        return QJsonValue(codes);
    });
    return token;
}

void authorize(TestPlatform& platform, const Provider& provider, const httplib::Request& request,
               httplib::Response& response)
{
    const RecordedRequest captured = ServiceKit::record(platform, "sns", request);
    if (ServiceKit::field(captured, "client_id") != secret(platform.fixtures(), provider.idKey)
        || ServiceKit::field(captured, "response_type") != "code") {
        replyPage(response, "invalid_client", 400);
        return;
    }
    const QString method = ServiceKit::field(captured, "code_challenge_method");
    const QString challenge = ServiceKit::field(captured, "code_challenge");
    if (!challenge.isEmpty() && method != "S256") {
        replyPage(response, "invalid_request", 400);
        return;
    }
    const QString code = issueCode(platform, provider, challenge);
    if (code.isEmpty()) {
        replyPage(response, "access_denied", 403);
        return;
    }
    // The state goes back as it came, so the client can tell its own answer.
    const QString state = ServiceKit::field(captured, "state");
    const QString answer = "code=" + QString::fromLatin1(QUrl::toPercentEncoding(code))
                           + (state.isEmpty() ? QString() : "&state=" + QString::fromLatin1(QUrl::toPercentEncoding(state)));
    QString target;
    if (&provider == &kGoogle) {
        target = origin(request) + "/o/oauth2/approval?" + answer;
    } else {
        // Only the platform's own success page is a valid redirect, never an outside address.
        const QUrl redirect(ServiceKit::field(captured, "redirect_uri"));
        if (redirect.path() != kFacebookSuccessPath || redirect.authority() != QUrl(origin(request)).authority()) {
            replyPage(response, "redirect_uri_mismatch", 400);
            return;
        }
        target = origin(request) + kFacebookSuccessPath + "?" + answer;
    }
    response.status = 302;
    response.set_header("Location", target.toStdString());
}

void exchange(TestPlatform& platform, const Provider& provider, const httplib::Request& request,
              httplib::Response& response)
{
    const RecordedRequest captured = ServiceKit::record(platform, "sns", request);
    if (ServiceKit::field(captured, "client_id") != secret(platform.fixtures(), provider.idKey)
        || ServiceKit::field(captured, "client_secret") != secret(platform.fixtures(), provider.secretKey)) {
        ServiceKit::replyJson(response, QJsonObject{{"error", "invalid_client"}}, 401);
        return;
    }
    const QString token =
        redeemCode(platform, provider, ServiceKit::field(captured, "code"), ServiceKit::field(captured, "code_verifier"));
    if (token.isEmpty()) {
        ServiceKit::replyJson(response, QJsonObject{{"error", "invalid_grant"}}, 400);
        return;
    }
    ServiceKit::replyJson(response, QJsonObject{{"access_token", token}, {"expires_in", 3600}, {"token_type", "Bearer"}});
}

} // namespace

void SocialProviderService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    server.Get("/o/oauth2/v2/auth", [p](const httplib::Request& q, httplib::Response& r) { authorize(*p, kGoogle, q, r); });
    server.Get("/o/oauth2/approval", [p](const httplib::Request& q, httplib::Response& r) {
        const RecordedRequest captured = ServiceKit::record(*p, "sns", q);
        // As Google words it: the state first when there is one.
        const QString state = captured.query.value("state");
        replyPage(r, "Success " + (state.isEmpty() ? QString() : "state=" + state + "&") + "code=" + captured.query.value("code"));
    });
    ServiceKit::post(server, "/oauth2/v4/token", [p](const httplib::Request& q, httplib::Response& r) { exchange(*p, kGoogle, q, r); });
    server.Get("/dialog/oauth", [p](const httplib::Request& q, httplib::Response& r) { authorize(*p, kFacebook, q, r); });
    server.Get(kFacebookSuccessPath.toStdString(), [p](const httplib::Request& q, httplib::Response& r) {
        ServiceKit::record(*p, "sns", q);
        replyPage(r, "Success");
    });
    ServiceKit::post(server, "/oauth/access_token", [p](const httplib::Request& q, httplib::Response& r) { exchange(*p, kFacebook, q, r); });
    server.Get("/oauth/access_token", [p](const httplib::Request& q, httplib::Response& r) { exchange(*p, kFacebook, q, r); });
}

} // namespace testplatform
