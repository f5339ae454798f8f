#include "talkservice.h"

#include "accounts.h"
#include "platformsecrets.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QJsonArray>

#include <httplib.h>

#include <functional>

namespace testplatform {
namespace {

constexpr int kDefaultLifetime = 3600;
constexpr int kUnknownMember = 2001;
constexpr int kTokenRefused = 557;
constexpr int kBadRefreshToken = 558;
constexpr int kBadRequest = 400;

using Handler = std::function<QJsonObject(TestPlatform&, const RecordedRequest&)>;

int lifetime(TestPlatform& platform)
{
    const QJsonValue configured = platform.fixtures().setting("talkTokenLifetime");
    return configured.isDouble() ? configured.toInt() : kDefaultLifetime;
}

QJsonObject tokenValue(const TokenStore::Issued& issued)
{
    return QJsonObject{{"access_token", issued.accessToken},
                       {"refresh_token", issued.refreshToken},
                       {"expire_in", issued.expireIn}};
}

QJsonObject authorize(TestPlatform& platform, const RecordedRequest& request)
{
    const QJsonObject account = Accounts(platform.fixtures()).byUserId(ServiceKit::field(request, "user_id"));
    // The platform hands a member's token only for the member's password, as the real one does.
    QString password;
    if (account.isEmpty() ||
        !PlatformSecrets(platform.fixtures()).decryptPassword(ServiceKit::field(request, "user_pwd"), &password) ||
        password.isEmpty() || password != account.value("password").toString())
        return ServiceKit::result(kUnknownMember, QJsonValue::Undefined, "unknown member or wrong password");
    TokenStore tokens(platform.fixtures());
    const auto issued = tokens.issue(Accounts::memberNo(account), ServiceKit::field(request, "application_key"),
                                     lifetime(platform));
    return ServiceKit::result(0, tokenValue(issued), "success");
}

QJsonObject authorizeApplication(TestPlatform& platform, const RecordedRequest& request)
{
    TokenStore tokens(platform.fixtures());
    const auto holder = tokens.check(ServiceKit::field(request, "access_token"));
    if (!holder)
        return ServiceKit::result(kTokenRefused, QJsonValue::Undefined, "access token expired");
    const auto issued =
        tokens.issue(holder->memberNo, ServiceKit::field(request, "application_key"), lifetime(platform));
    return ServiceKit::result(0, tokenValue(issued), "success");
}

QJsonObject renew(TestPlatform& platform, const RecordedRequest& request)
{
    TokenStore tokens(platform.fixtures());
    const auto issued = tokens.renew(ServiceKit::field(request, "refresh_token"), lifetime(platform));
    if (!issued)
        return ServiceKit::result(kBadRefreshToken, QJsonValue::Undefined, "invalid refresh token");
    return ServiceKit::result(0, tokenValue(*issued), "success");
}

QJsonObject expire(TestPlatform& platform, const RecordedRequest& request)
{
    TokenStore tokens(platform.fixtures());
    if (!tokens.expire(ServiceKit::field(request, "access_token")))
        return ServiceKit::result(kTokenRefused, QJsonValue::Undefined, "unknown access token");
    return ServiceKit::result(0, QJsonValue::Undefined, "success");
}

QJsonObject info(TestPlatform& platform, const RecordedRequest& request)
{
    TokenStore tokens(platform.fixtures());
    const auto holder = tokens.check(request.query.value("access_token"));
    if (!holder)
        return ServiceKit::result(kTokenRefused, QJsonValue::Undefined, "invalid access token");
    const QJsonObject account = Accounts(platform.fixtures()).byMemberNo(holder->memberNo);
    const QJsonObject member = Accounts(platform.fixtures()).member(account, {"jid", "member_no", "user_id"});
    return ServiceKit::result(0, member, "success");
}

// Messenger REST: every operation needs a live application token; stored lists live in the
// state overlay per user so that a "set" is seen by the next "get".
QJsonObject messengerReply(TestPlatform& platform, const RecordedRequest& request, const QString& stateKey,
                           const QString& field)
{
    TokenStore tokens(platform.fixtures());
    if (!tokens.check(ServiceKit::field(request, "access_token")))
        return ServiceKit::result(kTokenRefused, QJsonValue::Undefined, "invalid access token");
    if (ServiceKit::field(request, "user").isEmpty())
        return ServiceKit::result(kBadRequest, QJsonValue::Undefined, "user missing");
    const QString user = ServiceKit::field(request, "user") + "@" + ServiceKit::field(request, "server");
    if (!field.isEmpty() && ServiceKit::hasField(request, field)) {
        const QString value = ServiceKit::field(request, field);
        platform.fixtures().updateState(stateKey, [&](const QJsonValue& old) {
            QJsonObject byUser = old.toObject();
            byUser.insert(user, value);
            return QJsonValue(byUser);
        });
        return ServiceKit::result(0, QJsonValue::Undefined, "success");
    }
    QJsonValue value = platform.fixtures().state(stateKey).toObject().value(user);
    if (value.isUndefined())
        value = platform.fixtures().json("messenger.json").toObject().value(stateKey);
    return ServiceKit::result(0, value.isUndefined() ? QJsonValue(QJsonArray()) : value, "success");
}

void route(httplib::Server& server, TestPlatform& platform, const char* path, const QString& channel,
           const Handler& handler)
{
    TestPlatform* p = &platform;
    server.Post(path, [p, channel, handler](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, channel, request);
        if (TalkService::scripted(*p, captured.path, response))
            return;
        ServiceKit::replyJson(response, handler(*p, captured));
    });
}

} // namespace

bool TalkService::scripted(TestPlatform& platform, const QString& path, httplib::Response& response)
{
    QJsonValue next;
    platform.fixtures().updateState("replyScript", [&](const QJsonValue& old) {
        QJsonObject scripts = old.toObject();
        QJsonArray replies = scripts.value(path).toArray();
        if (replies.isEmpty())
            return old;
        next = replies.takeAt(0);
        scripts.insert(path, replies);
        return QJsonValue(scripts);
    });
    if (!next.isObject())
        return false;
    const QJsonObject reply = next.toObject();
    const int status = reply.value("status").toInt(200);
    if (reply.contains("json"))
        ServiceKit::replyJson(response, reply.value("json"), status);
    else
        ServiceKit::replyText(response, reply.value("text").toString(), status);
    return true;
}

void TalkService::install(httplib::Server& server, TestPlatform& platform)
{
    installMemberApi(server, platform);
    installMessengerApi(server, platform);
    installCollector(server, platform);
}

void TalkService::installMemberApi(httplib::Server& server, TestPlatform& platform)
{
    route(server, platform, "/oauth/api/authorize", "talk", authorize);
    route(server, platform, "/oauth/api/authorize/application", "talk", authorizeApplication);
    route(server, platform, "/oauth/api/authorize/renew", "talk", renew);
    route(server, platform, "/oauth/api/expire", "talk", expire);
    route(server, platform, "/api/info", "talk", info);
}

void TalkService::installMessengerApi(httplib::Server& server, TestPlatform& platform)
{
    const auto stored = [](const QString& stateKey, const QString& field) {
        return [stateKey, field](TestPlatform& p, const RecordedRequest& request) {
            return messengerReply(p, request, stateKey, field);
        };
    };
    route(server, platform, "/api/ex/group/mygroup/list", "messenger", stored("groups", QString()));
    route(server, platform, "/msg/v1.0/friend/group/order", "messenger", stored("groupOrder", "group_order"));
    route(server, platform, "/msg/v1.0/shortcut/msg", "messenger", stored("shortcutMsg", "shortcut_msg"));
    route(server, platform, "/msg/v1.0/blocking/list_detail", "messenger", stored("blocking", QString()));
    route(server, platform, "/msg/v1.0/friend/request/allow", "messenger", stored("friendRequests", QString()));
    route(server, platform, "/msg/v1.0/friend/request/deny", "messenger", stored("friendRequests", QString()));
    // The recommendation service reports success as "status" 200 instead of "result" 0.
    route(server, platform, "/msg/v1.0/recommend/friend/list", "messenger",
          [](TestPlatform& p, const RecordedRequest& request) {
              QJsonObject reply = messengerReply(p, request, "recommend", QString());
              if (reply.value("result").toString() == "0") {
                  reply.remove("result");
                  reply.insert("status", "200");
              }
              return reply;
          });
}

void TalkService::installCollector(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    server.Post("/quarngames", [p](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, "messengerlog", request);
        ServiceKit::replyJson(response, ServiceKit::result(captured.json.isObject() ? 0 : kBadRequest));
    });
}

} // namespace testplatform
