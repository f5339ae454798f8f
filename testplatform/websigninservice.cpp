#include "websigninservice.h"

#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QDateTime>
#include <QJsonObject>

#include <httplib.h>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kDefaultCodeLifetime = 30;

QJsonObject issueCode(TestPlatform& platform, const RecordedRequest& request)
{
    const auto holder = TokenStore(platform.fixtures()).check(ServiceKit::field(request, "access_token"));
    if (!holder)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token");
    const QJsonValue configured = platform.fixtures().setting("webCodeLifetime");
    const int lifetime = configured.isDouble() ? configured.toInt() : kDefaultCodeLifetime;
    const QString code = TokenStore::randomText(24);
    const qint64 expiresAt = QDateTime::currentMSecsSinceEpoch() + qint64(lifetime) * 1000;
    platform.fixtures().updateState("webCodes", [&](const QJsonValue& stored) {
        QJsonObject codes = stored.toObject();
        codes.insert(code, QJsonObject{{"member_no", double(holder->memberNo)}, {"expires_at", double(expiresAt)}});
        return QJsonValue(codes);
    });
    return ServiceKit::result(0, QJsonObject{{"code", code}, {"expire_in", lifetime}});
}

// The member of a live code, which is used up by asking; 0 when there is none.
qint64 redeemCode(TestPlatform& platform, const QString& code)
{
    qint64 member = 0;
    platform.fixtures().updateState("webCodes", [&](const QJsonValue& stored) {
        QJsonObject codes = stored.toObject();
        const QJsonObject entry = codes.take(code).toObject();
        if (!entry.isEmpty() && entry.value("expires_at").toDouble() > double(QDateTime::currentMSecsSinceEpoch()))
            member = qint64(entry.value("member_no").toDouble());
        return QJsonValue(codes);
    });
    return member;
}

} // namespace

void WebSignInService::install(httplib::Server& server, TestPlatform& platform)
{
    ServiceKit::post(server, "/auth/login/launcher/code",
                     [&platform](const httplib::Request& request, httplib::Response& response) {
                         const RecordedRequest captured = ServiceKit::record(platform, "web", request);
                         ServiceKit::replyJson(response, issueCode(platform, captured));
                     });
    server.Get("/auth/login/launcher", [&platform](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(platform, "web", request);
        const qint64 member = redeemCode(platform, ServiceKit::field(captured, "code"));
        if (member == 0) {
            response.status = 401;
            response.set_content("unknown, used or expired sign-in code", "text/plain");
            return;
        }
        response.status = 302;
        response.set_header("Set-Cookie", "member_session=" + TokenStore::randomText(16).toStdString()
                                              + "; Secure; HttpOnly; Path=/");
        response.set_header("Location", ServiceKit::field(captured, "redirect_url").toStdString());
    });
}

} // namespace testplatform
