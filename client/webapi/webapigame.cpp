#include "webapigame.h"

#include "serviceenvironment.h"
#include "webapiaccesstoken.h"
#include "webapicommon.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Addresses name their own port in test and demo runs; the table's 80 is only the default.
int plainPort(const QString& address)
{
    return QUrl(address).port(80);
}

bool isDecimalNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    return digits.match(text).hasMatch();
}

bool isIntegerText(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok && !text.contains(QLatin1Char('+')) && text.trimmed() == text;
}

// Each segment percent-encoded; false for a suffix that would climb out of the timeline.
bool encodedSuffix(const QString& suffix, QString* encoded)
{
    QStringList segments;
    for (const QString& segment : suffix.split(QLatin1Char('/'))) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    *encoded = segments.join(QLatin1Char('/'));
    return true;
}

QString accessToken()
{
    return currentAccessToken();
}

} // namespace

WebapiGame::WebapiGame()
{
    // Asynchronous replies finish on the GUI thread, whichever thread used the client first.
    if (const QCoreApplication* app = QCoreApplication::instance(); app && m_rest.thread() != app->thread())
        m_rest.moveToThread(app->thread());
}

QString WebapiGame::versionListText(const QMap<QString, QString>& installedVersions)
{
    QJsonArray list;
    for (auto it = installedVersions.cbegin(); it != installedVersions.cend(); ++it) {
        if (!isDecimalNumber(it.key()) || !isIntegerText(it.value()))
            continue;
        QJsonObject game;
        game.insert(it.key(), it.value().toLongLong());
        list.append(game);
    }
    if (list.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QString WebapiGame::playLogTicket(const QString& ts)
{
    const QByteArray text = (serviceEnvironment().signatureText + ts).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QString WebapiGame::send(const Call& call)
{
    QRestMgr rest;
    return rest.httpRequest(call.url, call.fields, QRestMgr::Form, call.isGet, call.port, call.https, kTimeoutMs);
}

void WebapiGame::sendAsync(const Call& call, QObject* receiver, const char* slot)
{
    m_rest.httpRequestAsync(call.url, call.fields, receiver, slot, QRestMgr::Form, call.isGet, call.port, call.https,
                            kTimeoutMs);
}

int WebapiGame::dispatch(const Call& call, QString& reply, QObject* receiver, const char* slot)
{
    if (receiver && slot) {
        sendAsync(call, receiver, slot);
        return 0;
    }
    reply = send(call);
    return getResultCode(reply);
}

int WebapiGame::getAllVersions(const QMap<QString, QString>& installedVersions, QObject* receiver, const char* slot)
{
    const QString versions = versionListText(installedVersions);
    if (versions.isEmpty())
        return 0;
    const ServiceEnvironment& env = serviceEnvironment();
    sendAsync({env.allVersionsUrl, {{"versions", versions}}, false, env.patchApiPort, false}, receiver, slot);
    return 0;
}

int WebapiGame::getGameInfo(const QString& gameNo, QString& reply, QObject* receiver, const char* slot)
{
    const QString url = serviceEnvironment().gameApiUrl;
    return dispatch({url, {{"access_token", accessToken()}, {"game_no", gameNo}}, true, plainPort(url), false}, reply,
                    receiver, slot);
}

int WebapiGame::getGameList(QString& reply)
{
    return dispatch({serviceEnvironment().gameDisplayListUrl, {{"access_token", accessToken()}}, true, 443, true},
                    reply, nullptr, nullptr);
}

int WebapiGame::getGameCafeInfo(const QString& gameNo, QString& reply, QObject* receiver, const char* slot)
{
    return dispatch({serviceEnvironment().cafeInfoUrl, {{"access_token", accessToken()}, {"game_no", gameNo}}, false,
                     443, true},
                    reply, receiver, slot);
}

int WebapiGame::setGameLog(const QString& gameNo, const QString& playTime)
{
    const QString url = serviceEnvironment().gameLogUrl;
    const QString ts = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QMap<QString, QString> fields{{"access_token", accessToken()}, {"ts", ts},
                                        {"ticket", playLogTicket(ts)}, {"ip", getClientIp()},
                                        {"game_no", gameNo}, {"play_time", playTime}};
    QString reply;
    return dispatch({url, fields, false, plainPort(url), false}, reply, nullptr, nullptr);
}

int WebapiGame::getGameLogs(const QString& memberNo, QString& reply)
{
    if (!isDecimalNumber(memberNo)) {
        reply.clear();
        return -1;
    }
    const QString url = QStringLiteral("%1/%2/logs").arg(serviceEnvironment().gameMemberUrl, memberNo);
    return dispatch({url, {{"access_token", accessToken()}}, true, 443, true}, reply, nullptr, nullptr);
}

int WebapiGame::sendGameStatus(const QString& user, const QString& gameTitle, const QString& gameNo, bool playing)
{
    const ServiceEnvironment& env = serviceEnvironment();
    const QMap<QString, QString> fields{{"user", user},
                                        {"server", env.messengerHost},
                                        {"game_title", gameTitle},
                                        {"game_no", gameNo},
                                        {"game_status", playing ? QStringLiteral("1") : QStringLiteral("0")},
                                        {"access_token", accessToken()},
                                        {"version", QStringLiteral("1.0")}};
    sendAsync({env.msgUserGameUrl, fields, false, 443, true}, nullptr, nullptr);
    return 0;
}

int WebapiGame::getTimeline(const QString& suffix, QString& reply, QObject* receiver, const char* slot)
{
    QString path;
    if (!encodedSuffix(suffix, &path))
        return -1;
    const QMap<QString, QString> fields{{"access_token", accessToken()},
                                        {"page", QStringLiteral("1")},
                                        {"size", QStringLiteral("15")},
                                        {"type", QStringLiteral("client")}};
    return dispatch({serviceEnvironment().communityTimelineUrl + path, fields, true, 443, true}, reply, receiver,
                    slot);
}

int WebapiGame::getBanner(const QString& gameNo, QString& reply, QObject* receiver, const char* slot)
{
    const QString url = serviceEnvironment().gameBannerUrl;
    const QMap<QString, QString> fields{
        {"access_token", accessToken()}, {"game_no", gameNo}, {"type", QStringLiteral("client")}};
    const bool async = receiver && slot;
    // The banner address is plain HTTP either way; the flag only decides whose port counts.
    return dispatch({url, fields, true, async ? 443 : plainPort(url), async}, reply, receiver, slot);
}

int WebapiGame::getMaintenance(const QString& gameNo, QString& reply, QObject* receiver, const char* slot)
{
    return dispatch({serviceEnvironment().maintenanceUrl, {{"access_token", accessToken()}, {"game_no", gameNo}},
                     false, 443, true},
                    reply, receiver, slot);
}

int WebapiGame::getLiveVersion(const std::string& serviceCode, const std::string& localVersion, std::string& reply)
{
    const ServiceEnvironment& env = serviceEnvironment();
    const QString local = localVersion.empty() ? QStringLiteral("0") : QString::fromStdString(localVersion);
    const QMap<QString, QString> fields{{"service_code", QString::fromStdString(serviceCode)},
                                        {"local_version", local}};
    QString text;
    const int code = dispatch({env.liveVersionUrl, fields, false, env.patchApiPort, false}, text, nullptr, nullptr);
    reply = text.toStdString();
    return code;
}
