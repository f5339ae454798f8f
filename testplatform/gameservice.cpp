#include "gameservice.h"

#include "accounts.h"
#include "catalogue.h"
#include "platformsecrets.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

#include <functional>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kBadTicket = 403;
constexpr int kUnknownGame = 404;
constexpr int kBadRequest = 400;
constexpr int kMaxGameText = 256;  // characters of a game title or number

const QStringList kInfoFields{"game_no", "game_name", "desc", "developer", "distributor", "genre",
                              "client_list_img", "game_install_dir_name", "game_home_img", "site_url",
                              "images", "game_manager_no"};

using Handler = std::function<QJsonObject(TestPlatform&, const RecordedRequest&, const QJsonObject& account)>;

void route(httplib::Server& server, TestPlatform* p, bool post, const char* pattern, const QString& channel,
           Handler handler)
{
    auto serve = [p, channel, handler](const httplib::Request& request, httplib::Response& response) {
        const RecordedRequest captured = ServiceKit::record(*p, channel, request);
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

qint64 requestedGame(const RecordedRequest& request)
{
    return ServiceKit::field(request, "game_no").toLongLong();
}

QJsonObject displayList(TestPlatform& p, const RecordedRequest&, const QJsonObject& account)
{
    const Catalogue catalogue(p.fixtures());
    QJsonArray list;
    for (const qint64 number : catalogue.library(account)) {
        const QJsonObject game = catalogue.game(number);
        if (game.isEmpty())
            continue;
        list.append(QJsonObject{{"game_no", double(number)},
                                {"game_name", game.value("game_name")},
                                {"grade", game.value("grade").toArray()}});
    }
    return ServiceKit::result(0, list);
}

QJsonObject gameInfo(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    const Catalogue catalogue(p.fixtures());
    const qint64 number = requestedGame(request);
    const QJsonObject game = catalogue.game(number);
    if (game.isEmpty())
        return ServiceKit::result(kUnknownGame, QJsonValue::Undefined, "unknown game");
    QJsonObject value;
    for (const QString& field : kInfoFields) {
        if (game.contains(field))
            value.insert(field, game.value(field));
    }
    value.insert("purchase_game_yn", catalogue.library(account).contains(number));
    return ServiceKit::result(0, value);
}

QJsonObject cafeInfo(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    const QJsonObject game = Catalogue(p.fixtures()).game(requestedGame(request));
    if (game.isEmpty())
        return ServiceKit::result(kUnknownGame, QJsonValue::Undefined, "unknown game");
    QJsonObject reply = ServiceKit::result(0);
    reply.insert("context", QJsonObject{{"cafe_url", game.value("cafe_url").toString()}});
    return reply;
}

QJsonObject banner(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    const QJsonObject game = Catalogue(p.fixtures()).game(requestedGame(request));
    if (game.isEmpty())
        return ServiceKit::result(kUnknownGame, QJsonValue::Undefined, "unknown game");
    return ServiceKit::result(0, game.value("banners").toArray());
}

QJsonObject timeline(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    // The suffix after ".../timeline/" names the game.
    const QString suffix = request.path.section("/timeline/", 1);
    const QJsonObject game = Catalogue(p.fixtures()).game(suffix.section('/', 0, 0).toLongLong());
    return ServiceKit::result(0, game.value("timeline").toArray());
}

QJsonObject maintenance(TestPlatform& p, const RecordedRequest& request, const QJsonObject&)
{
    const QJsonObject game = Catalogue(p.fixtures()).game(requestedGame(request));
    if (game.isEmpty())
        return ServiceKit::result(kUnknownGame, QJsonValue::Undefined, "unknown game");
    // The state overlay can switch a game into maintenance while the platform runs.
    const QJsonValue live = p.fixtures().state("maintenance").toObject().value(QString::number(requestedGame(request)));
    const QJsonArray info = live.isArray() ? live.toArray() : game.value("maintenance").toArray();
    return ServiceKit::result(0, QJsonObject{{"maintenance_info", info}});
}

QJsonObject playLogs(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    // ".../member/<member_no>/logs": only the member's own logs are served.
    const qint64 asked = request.path.section('/', -2, -2).toLongLong();
    if (asked != Accounts::memberNo(account))
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "not the signed-in member");
    return ServiceKit::result(0, Catalogue(p.fixtures()).playLogs(account));
}

QJsonObject setGameLog(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    const QString ts = ServiceKit::field(request, "ts");
    const QByteArray expected = QCryptographicHash::hash((PlatformSecrets(p.fixtures()).signatureText() + ts).toUtf8(),
                                                         QCryptographicHash::Md5).toHex();
    if (ts.isEmpty() || ServiceKit::field(request, "ticket").toLatin1() != expected)
        return ServiceKit::result(kBadTicket, QJsonValue::Undefined, "bad ticket");
    bool numeric = false;
    const qint64 minutes = ServiceKit::field(request, "play_time").toLongLong(&numeric);
    const qint64 number = requestedGame(request);
    if (!numeric || minutes < 0 || Catalogue(p.fixtures()).game(number).isEmpty())
        return ServiceKit::result(kBadRequest, QJsonValue::Undefined, "bad game log");
    Catalogue(p.fixtures()).addPlayTime(Accounts::memberNo(account), number, minutes);
    return ServiceKit::result(0);
}

// As the platform's messenger service does: the member's own clients hear of the game through
// a "gamepresence" payload from the messenger server, and switch the member's presence.
QJsonObject gameStatus(TestPlatform& p, const RecordedRequest& request, const QJsonObject& account)
{
    if (ServiceKit::field(request, "user") != QString::number(Accounts::memberNo(account)))
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "not the signed-in member");
    const QString title = ServiceKit::field(request, "game_title");
    const QString code = ServiceKit::field(request, "game_no");
    const QString status = ServiceKit::field(request, "game_status");
    if ((status != "0" && status != "1") || title.size() > kMaxGameText || code.size() > kMaxGameText)
        return ServiceKit::result(kBadRequest, QJsonValue::Undefined, "bad game status");
    Accounts accounts(p.fixtures());
    const QString jid = accounts.member(account, {"jid"}).value("jid").toString();
    if (!jid.contains('@'))
        return ServiceKit::result(kBadRequest, QJsonValue::Undefined, "member has no messenger account");
    p.messengerNotices().push(jid, "gamepresence", QJsonObject{{"title", title}, {"code", code}, {"status", status}});
    return ServiceKit::result(0);
}

// Patch-API version overview of the library: "versions" is [{"<game no>": installed}, ...];
// the reply gives each game's live version as {"<game no>": live}.
void allVersions(TestPlatform& p, const httplib::Request& request, httplib::Response& response)
{
    const RecordedRequest captured = ServiceKit::record(p, "game", request);
    const QJsonDocument versions = QJsonDocument::fromJson(ServiceKit::field(captured, "versions").toUtf8());
    if (!versions.isArray()) {
        ServiceKit::replyJson(response, ServiceKit::result(kBadRequest, QJsonValue::Undefined, "versions is no list"));
        return;
    }
    const Catalogue catalogue(p.fixtures());
    QJsonObject live;
    for (const QJsonValue& item : versions.array()) {
        for (const QString& key : item.toObject().keys()) {
            const QJsonObject game = catalogue.game(key.toLongLong());
            if (!game.isEmpty())
                live.insert(key, game.value("live_version").toInt());
        }
    }
    ServiceKit::replyJson(response, ServiceKit::result(0, live));
}

} // namespace

void GameService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    route(server, p, false, "/game/v1.0/display/list", "game", displayList);
    route(server, p, false, "/game/v1.0/banner", "game", banner);
    route(server, p, false, R"(/game/v1\.0/member/(\d+)/logs)", "game", playLogs);
    route(server, p, false, "/game/v1.0", "game", gameInfo);
    route(server, p, true, "/cafe/v1/CafeInfoByGame", "game", cafeInfo);
    route(server, p, false, R"(/community/v1\.0/timeline/(.*))", "game", timeline);
    route(server, p, true, "/v1.0/credentials/maintenance/application", "game", maintenance);
    route(server, p, true, "/game/setgamelog", "gamelog", setGameLog);
    route(server, p, true, "/msg/v1.0/user/game", "gamestatus", gameStatus);
    // The catalogue's pictures, from the fixtures' "images/" folder.
    server.Get(R"(/img/([A-Za-z0-9_-]+\.png))", [p](const httplib::Request& request, httplib::Response& response) {
        QFile file(p->fixtures().filePath("images/" + QString::fromStdString(request.matches[1].str())));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
            response.status = 404;
            return;
        }
        const QByteArray content = file.readAll();
        response.set_content(content.constData(), static_cast<size_t>(content.size()), "image/png");
    });
    ServiceKit::post(server, "/apiv1/get_all_versions", [p](const httplib::Request& request, httplib::Response& response) {
        allVersions(*p, request, response);
    });
}

} // namespace testplatform
