#include "xmppservice.h"

#include "accounts.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QJsonArray>

#include <httplib.h>

namespace testplatform {
namespace {

constexpr int kNotAuthorized = 401;
constexpr int kUnknownMember = 404;

struct XmppName
{
    QString user;
    QString server;
};

XmppName xmppName(Accounts& accounts, const QJsonObject& account)
{
    const QString jid = accounts.member(account, {"jid"}).value("jid").toString();
    const int at = jid.indexOf('@');
    return {jid.left(at), at < 0 ? QString() : jid.mid(at + 1)};
}

QJsonObject memberEntry(Accounts& accounts, const QJsonObject& account)
{
    const QJsonObject member = accounts.member(account, {"nickname", "profile_img"});
    return QJsonObject{{"user", xmppName(accounts, account).user},
                       {"nickname", member.value("nickname").toString()},
                       {"profile_img", member.value("profile_img").toString()}};
}

QJsonObject authorize(TestPlatform& platform, const RecordedRequest& request)
{
    const auto holder = TokenStore(platform.fixtures()).check(ServiceKit::field(request, "token"));
    if (!holder)
        return ServiceKit::result(kNotAuthorized, QJsonValue::Undefined, "token refused");
    Accounts accounts(platform.fixtures());
    const QJsonObject account = accounts.byMemberNo(holder->memberNo);
    const XmppName name = xmppName(accounts, account);
    if (account.isEmpty() || name.user != ServiceKit::field(request, "user")
        || name.server != ServiceKit::field(request, "server"))
        return ServiceKit::result(kNotAuthorized, QJsonValue::Undefined, "token of another member");
    return ServiceKit::result(0, memberEntry(accounts, account), "success");
}

QJsonObject members(TestPlatform& platform, const RecordedRequest& request)
{
    Accounts accounts(platform.fixtures());
    const QString server = ServiceKit::field(request, "server");
    if (ServiceKit::hasField(request, "user")) {
        // One card per friend at every sign-in: looked up, not searched for.
        const QJsonObject account = accounts.byJid(ServiceKit::field(request, "user"), server);
        if (account.isEmpty())
            return ServiceKit::result(kUnknownMember, QJsonValue::Undefined, "unknown member");
        return ServiceKit::result(0, QJsonArray{memberEntry(accounts, account)}, "success");
    }
    QJsonArray list;
    for (const QJsonValue& item : accounts.all()) {
        const QJsonObject account = item.toObject();
        if (xmppName(accounts, account).server == server)
            list.append(memberEntry(accounts, account));
    }
    return ServiceKit::result(0, list, "success");
}

// The messenger server's module asks for what the messenger service has queued for its members.
QJsonObject notices(TestPlatform& platform, const RecordedRequest& request)
{
    const QString server = ServiceKit::field(request, "server");
    if (server.isEmpty())
        return ServiceKit::result(kUnknownMember, QJsonValue::Undefined, "no server named");
    return ServiceKit::result(0, platform.messengerNotices().take(server), "success");
}

template <typename Handler>
void route(httplib::Server& server, TestPlatform& platform, const char* path, Handler handler)
{
    TestPlatform* p = &platform;
    ServiceKit::post(server, path, [p, handler](const httplib::Request& request, httplib::Response& response) {
        // Not recorded: the messenger server asks at every sign-in and search.
        ServiceKit::replyJson(response, handler(*p, ServiceKit::capture(request)));
    });
}

} // namespace

void XmppService::install(httplib::Server& server, TestPlatform& platform)
{
    route(server, platform, "/msg/v1.0/xmpp/auth", authorize);
    route(server, platform, "/msg/v1.0/xmpp/members", members);
    route(server, platform, "/msg/v1.0/xmpp/notices", notices);
}

} // namespace testplatform
