#include "messengerfileservice.h"

#include "accounts.h"
#include "catalogue.h"
#include "servicekit.h"
#include "testplatform.h"
#include "tokenstore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <httplib.h>

namespace testplatform {

namespace {

constexpr int kBadToken = 401;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

// The access token of a request: an "Authorization: Bearer" header, else the form or query.
QString bearerOrField(const RecordedRequest& request)
{
    const QString header = request.headers.value("authorization");
    if (header.startsWith("Bearer "))
        return header.mid(7);
    return ServiceKit::field(request, "access_token");
}

// Purchased games: the member's library with names, for a live access token. Numbers and
// names are texts and the message "OK", as the messenger reads them.
QJsonObject purchasedGames(TestPlatform& platform, const RecordedRequest& request)
{
    const auto holder = TokenStore(platform.fixtures()).check(bearerOrField(request));
    if (!holder)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token");
    Catalogue catalogue(platform.fixtures());
    const QJsonObject account = Accounts(platform.fixtures()).byMemberNo(holder->memberNo);
    QJsonArray games;
    for (const qint64 gameNo : catalogue.library(account)) {
        const QJsonObject game = catalogue.game(gameNo);
        games.append(QJsonObject{{"game_no", QString::number(gameNo)}, {"game_name", game.value("game_name").toString()}});
    }
    return ServiceKit::result(0, games, "OK");
}

// Game-friend recommendations: the other members who own the game.
QJsonObject gameFriends(TestPlatform& platform, const RecordedRequest& request)
{
    const auto holder = TokenStore(platform.fixtures()).check(ServiceKit::field(request, "access_token"));
    if (!holder)
        return ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid access token");
    bool ok = false;
    const qint64 gameNo = ServiceKit::field(request, "game_no").toLongLong(&ok);
    if (!ok)
        return ServiceKit::result(kBadRequest, QJsonValue::Undefined, "game_no missing");
    Catalogue catalogue(platform.fixtures());
    QJsonArray members;
    for (const QJsonValue& value : Accounts(platform.fixtures()).all()) {
        const QJsonObject account = value.toObject();
        const qint64 member = Accounts::memberNo(account);
        if (member != holder->memberNo && catalogue.library(account).contains(gameNo))
            members.append(QJsonObject{{"member_no", member}, {"nickname", account.value("nickname").toString()}});
    }
    return ServiceKit::result(0, QJsonObject{{"member_no", holder->memberNo}, {"game_no", gameNo}, {"list", members}});
}

QJsonObject describePart(const httplib::MultipartFormData& part)
{
    const QByteArray content = QByteArray::fromStdString(part.content);
    QJsonObject described{{"filename", QString::fromStdString(part.filename)},
                          {"content_type", QString::fromStdString(part.content_type)},
                          {"size", content.size()},
                          {"sha256", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex())}};
    const QJsonDocument json = QJsonDocument::fromJson(content);
    if (json.isObject())
        described.insert("json", json.object());
    return described;
}

// The suffix of an uploaded file's name when it is a plain one ("png", "jpg", ...), else empty.
QString plainSuffix(const std::string& filename)
{
    const QString name = QString::fromStdString(filename);
    const int dot = name.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    static const QRegularExpression plain("^[a-z0-9]{1,5}$");
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

// Keeps an uploaded picture so that a download of the answered address returns it.
QString storeUpload(TestPlatform& platform, const httplib::MultipartFormData& picture, bool withSuffix = false)
{
    const QByteArray content = QByteArray::fromStdString(picture.content);
    QString name = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(24));
    const QString suffix = withSuffix ? plainSuffix(picture.filename) : QString();
    if (!suffix.isEmpty())
        name += '.' + suffix;
    platform.fixtures().updateState("uploadedFiles", [&](const QJsonValue& old) {
        QJsonObject files = old.toObject();
        files.insert(name, QString::fromLatin1(content.toBase64()));
        return QJsonValue(files);
    });
    return name;
}

// Records an upload, checks its token and keeps its picture; the kept name, or an empty text
// once the refusal is answered.
QString acceptUpload(TestPlatform& platform, const httplib::Request& request, httplib::Response& response,
                     bool withSuffix)
{
    RecordedRequest captured = ServiceKit::capture(request);
    QJsonObject parts;
    for (const auto& [name, part] : request.files)
        parts.insert(QString::fromStdString(name), describePart(part));
    captured.json = parts;
    platform.recorder().record("messengerfile", captured);

    const QString token = parts.value("contents").toObject().value("json").toObject().value("token").toString();
    if (!TokenStore(platform.fixtures()).check(token)) {
        ServiceKit::replyJson(response, ServiceKit::result(kBadToken, QJsonValue::Undefined, "invalid token"));
        return QString();
    }
    if (!request.has_file("filename_0")) {
        ServiceKit::replyJson(response, ServiceKit::result(kBadRequest, QJsonValue::Undefined, "no file"));
        return QString();
    }
    return storeUpload(platform, request.get_file_value("filename_0"), withSuffix);
}

void upload(TestPlatform& platform, const httplib::Request& request, httplib::Response& response)
{
    const QString stored = acceptUpload(platform, request, response, false);
    if (stored.isEmpty())
        return;
    const QString address = platform.httpOrigin() + QStringLiteral("/file/download/") + stored;
    ServiceKit::replyJson(response, ServiceKit::result(0, QJsonObject{{"url", address}, {"thumbnail_url", address}}));
}

// The chat's picture upload: the reply names the kept file under "contents", with https
// addresses of the platform's host, as the chat's picture messages read it.
void chatPicture(TestPlatform& platform, const httplib::Request& request, httplib::Response& response)
{
    const QString stored = acceptUpload(platform, request, response, true);
    if (stored.isEmpty())
        return;
    const QString address = platform.httpsOrigin() + QStringLiteral("/file/download/") + stored;
    const QJsonObject file{{"id", 1}, {"url", address}, {"thumbnail", QJsonArray{address}}};
    ServiceKit::replyJson(response, QJsonObject{{"contents", QJsonObject{{"etc", ""}, {"result", 0}, {"file_cnt", 1},
                                                                         {"files", QJsonArray{file}}}}});
}

// Downloads: a stored upload by its name, else the fixture file "files/<name>".
void download(TestPlatform& platform, const httplib::Request& request, httplib::Response& response)
{
    ServiceKit::record(platform, "messengerfile", request);
    const QString name = QString::fromStdString(request.matches[1]);
    const QJsonValue stored = platform.fixtures().state("uploadedFiles").toObject().value(name);
    QByteArray content;
    if (stored.isString()) {
        content = QByteArray::fromBase64(stored.toString().toLatin1());
    } else {
        QFile file(platform.fixtures().filePath("files/" + name));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
            response.status = kNotFound;
            return;
        }
        content = file.readAll();
    }
    response.set_content(content.toStdString(), "application/octet-stream");
}

} // namespace

void MessengerFileService::install(httplib::Server& server, TestPlatform& platform)
{
    TestPlatform* p = &platform;
    server.Get("/game/purchasedgames", [p](const httplib::Request& request, httplib::Response& response) {
        ServiceKit::replyJson(response, purchasedGames(*p, ServiceKit::record(*p, "messengerfile", request)));
    });
    ServiceKit::post(server, "/msg/v1.0/recommend/gamefriend/list",
                     [p](const httplib::Request& request, httplib::Response& response) {
                         ServiceKit::replyJson(response, gameFriends(*p, ServiceKit::record(*p, "messengerfile", request)));
                     });
    server.Post("/file/upload", [p](const httplib::Request& request, httplib::Response& response) {
        upload(*p, request, response);
    });
    server.Post("/fipe/v1.0/file", [p](const httplib::Request& request, httplib::Response& response) {
        chatPicture(*p, request, response);
    });
    server.Get(R"(/file/download/([A-Za-z0-9_.-]+))", [p](const httplib::Request& request, httplib::Response& response) {
        download(*p, request, response);
    });
}

} // namespace testplatform
