#include "memberservice.h"

#include "accounts.h"
#include "catalogue.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <functional>
#include <optional>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kUnknownMember = 501;
constexpr int kNotFree = 521;
constexpr int kUnknownGame = 404;
const QString kTermsName = "PX_HVNHVM3RD_1.0.0";

using Handler = std::function<QJsonObject(TestPlatform&, const RecordedRequest&, const QJsonObject& account)>;

// Every member request carries the access token; its holder is the member asked about.
void route(httplib::Server& server, TestPlatform* p, bool post, const char* pattern, Handler handler)
{
    auto serve = [p, handler](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, "member", request);
        const auto holder = TokenStore(p->fixtures()).check(ServiceKit::field(captured, "access_token"));
        if (!holder) {
            ServiceKit::replyJson(response, ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token"));
            return;
        }
        const QJsonObject account = Accounts(p->fixtures()).byMemberNo(holder->memberNo);
        ServiceKit::replyJson(response, handler(*p, captured, account));
    };
    if (post)
        ServiceKit::post(server, pattern, serve);
    else
        server.Get(pattern, serve);
}

QJsonObject profile(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    QString key = request.path.section('/', -1);
    key = key.section('@', 0, 0);
    const Accounts accounts(p.fixtures());
    const QJsonObject account = accounts.byMemberNo(key.toLongLong());
    if (account.isEmpty() || key.isEmpty())
        return ServiceKit::result(kUnknownMember, QJsonValue::Undefined, "unknown member");
    QStringList properties = Accounts::parseProperties(ServiceKit::field(request, "properties"));
    if (properties.isEmpty())
        properties = QStringList{"nickname", "jid", "member_no", "profile_img"};
    return ServiceKit::result(0, accounts.member(account, properties));
}

QJsonObject profileList(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    const Accounts accounts(p.fixtures());
    QStringList properties = Accounts::parseProperties(ServiceKit::field(request, "properties"));
    if (properties.isEmpty())
        properties = QStringList{"nickname", "member_no", "profile_img"};
    QJsonArray list;
    // Members the platform does not know are left out of the list.
    const QString wanted = ServiceKit::field(request, "member_nos").remove('[').remove(']').remove('"');
    for (const QString& key : wanted.split(',', Qt::SkipEmptyParts)) {
        const QJsonObject account = accounts.byMemberNo(key.trimmed().toLongLong());
        if (!account.isEmpty())
            list.append(accounts.member(account, properties));
    }
    return ServiceKit::result(0, list);
}

QJsonObject memberInfo(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    QJsonObject value =
        Accounts(p.fixtures()).member(account, Accounts::parseProperties(ServiceKit::field(request, "properties")));
    value.insert("provider_cd", account.value("provider_cd").toString("QUARN"));
    return ServiceKit::result(0, value);
}

QJsonObject language(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    const QString code = ServiceKit::field(request, "language_cd");
    if (code.isEmpty())
        return ServiceKit::result(400, QJsonValue::Undefined, "language_cd is required");
    Accounts(p.fixtures()).setLanguage(Accounts::memberNo(account), code);
    return ServiceKit::result(0);
}

QJsonObject blockInfos(TestPlatform&, const RecordedRequest& request, const QJsonObject& account)
{
    const qint64 game = ServiceKit::field(request, "game_no").toLongLong();
    QJsonArray blocks;
    for (const QJsonValue& item : account.value("blocks").toArray()) {
        const QJsonObject block = item.toObject();
        if (!block.contains("game_no") || Catalogue::gameNo(block.value("game_no")) == game)
            blocks.append(block);
    }
    return ServiceKit::result(0, blocks);
}

bool termsAgreed(TestPlatform& p, const QJsonObject& account, qint64 game)
{
    if (account.value("terms_agreed").toArray().contains(double(game)))
        return true;
    const QString member = QString::number(Accounts::memberNo(account));
    return p.fixtures().state("termsAgreed").toObject().value(member).toArray().contains(double(game));
}

QJsonObject terms(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account, bool agree)
{
    if (ServiceKit::field(request, "terms_nm") != kTermsName)
        return ServiceKit::result(400, QJsonValue::Undefined, "unknown terms");
    const qint64 game = ServiceKit::field(request, "game_no").toLongLong();
    if (agree) {
        const QString member = QString::number(Accounts::memberNo(account));
        p.fixtures().updateState("termsAgreed", [&](const QJsonValue& old) {
            QJsonObject agreed = old.toObject();
            QJsonArray games = agreed.value(member).toArray();
            if (!games.contains(double(game)))
                games.append(double(game));
            agreed.insert(member, games);
            return QJsonValue(agreed);
        });
        return ServiceKit::result(0, true);
    }
    return ServiceKit::result(0, termsAgreed(p, account, game));
}

QJsonObject buyFree(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    Catalogue catalogue(p.fixtures());
    const qint64 number = ServiceKit::field(request, "game_no").toLongLong();
    const QJsonObject game = catalogue.game(number);
    if (game.isEmpty())
        return ServiceKit::result(kUnknownGame, QJsonValue::Undefined, "unknown game");
    if (!game.value("free").toBool())
        return ServiceKit::result(kNotFree, QJsonValue::Undefined, "the game is not free");
    catalogue.addToLibrary(Accounts::memberNo(account), number);
    return ServiceKit::result(0);
}

} // namespace

void MemberService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    // The fixed paths come before the pattern that takes any member key.
    route(server, p, true, "/member/v1.0/language_cd", language);
    route(server, p, false, "/member/v1.0/list", profileList);
    route(server, p, false, "/member/v1.0/blockinfos", blockInfos);
    route(server, p, false, "/member/v1.0/", memberInfo);
    route(server, p, false, R"(/member/v1\.0/([^/]+))", profile);
    route(server, p, true, "/v1.0/terms/game",
          [](TestPlatform& tp, const RecordedRequest& r, const QJsonObject& a) { return terms(tp, r, a, false); });
    route(server, p, true, "/v1.0/terms/game/agreement",
          [](TestPlatform& tp, const RecordedRequest& r, const QJsonObject& a) { return terms(tp, r, a, true); });
    route(server, p, true, "/game/billing/buy/game/free", buyFree);
}

} // namespace testplatform
