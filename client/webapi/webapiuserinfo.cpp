#include "webapiuserinfo.h"

#include "client/core/hvtypejson.h"
#include "qrestmgr.h"
#include "replycallback.h"
#include "serviceenvironment.h"
#include "webapiaccesstoken.h"
#include "webapicommon.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

const char* const WebapiUserinfo::kTermsName = "PX_HVNHVM3RD_1.0.0";
const char* const WebapiUserinfo::kDefaultProfileImage = ":/MainWindow/resource/main/default_profile_28x28.png";

namespace {

// The asynchronous requests' manager; they are made from the GUI thread only.
QRestMgr& asyncRest()
{
    static QRestMgr rest;
    return rest;
}

bool isMemberNumber(const QString& key)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    return digits.match(key).hasMatch();
}

QString compactArray(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The member-information properties, one per line as the member API expects them. The
// refresh of the signed-in member rebuilds the whole record from this reply, so the member
// number and nickname are asked for as well: without them the refreshed record (and the
// shared user block written from it) would lose both.
QString memberInfoProperties()
{
    const QJsonArray names{"user_id",         "reg_dt",           "profile_img",     "birth_dt",
                           "login_cnt",       "last_login_dt",    "jid",             "profile_img",
                           "email_verify_yn", "person_verify_yn", "parent_verify_yn", "country_cd",
                           "language_cd",     "withdraw_request_dt", "member_no",    "nickname"};
    return QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Indented));
}

QString request(const QString& url, const QMap<QString, QString>& fields, bool isGet, int port, bool https)
{
    QRestMgr rest;
    return rest.httpRequest(url, fields, QRestMgr::Form, isGet, port, https, WebapiUserinfo::kTimeoutMs);
}

int codeOf(const QString& reply)
{
    std::string message;
    return getReplyMessage(reply.toStdString(), message);
}

QString accessToken()
{
    return currentAccessToken();
}

// Steps shared by the profile, list and terms replies: -10 for a transport failure, -1 when
// the reply is unreadable or names no result, else the result code.
int replyResult(const QString& reply, QJsonObject* root)
{
    if (isNetworkErrorText(reply))
        return -10;
    if (!HvType::parseReplyObject(reply.toUtf8(), root) || !root->contains("result"))
        return -1;
    return HvType::jsonInt(root->value("result"));
}

} // namespace

WebapiUserinfo::WebapiUserinfo()
{
    m_profileCache.insert(QStringLiteral("0"), {unknownUserName(), QLatin1String(kDefaultProfileImage)});
}

QString WebapiUserinfo::memberKey(const QString& memberId)
{
    return memberId.section(QLatin1Char('@'), 0, 0);
}

QString WebapiUserinfo::unknownUserName()
{
    return QCoreApplication::translate("WebapiUserinfo", "Unknown User");
}

bool WebapiUserinfo::cachedProfile(const QString& key, QString* nickname, QString* profileImage) const
{
    QMutexLocker lock(&m_cacheMutex);
    const auto it = m_profileCache.constFind(key);
    if (it == m_profileCache.cend())
        return false;
    if (nickname)
        *nickname = it->first;
    if (profileImage)
        *profileImage = it->second;
    return true;
}

void WebapiUserinfo::storeProfile(const QString& key, const QString& nickname, const QString& profileImage)
{
    QMutexLocker lock(&m_cacheMutex);
    m_profileCache.insert(key, {nickname, profileImage});
}

void WebapiUserinfo::forgetProfile(const QString& key)
{
    QMutexLocker lock(&m_cacheMutex);
    m_profileCache.remove(key);
}

int WebapiUserinfo::parseMemberProfile(const std::string& reply, QString& nickname, QString& profileImage)
{
    nickname.clear();
    profileImage.clear();
    QJsonObject root;
    const int code = replyResult(QString::fromStdString(reply), &root);
    if (code == 0) {
        const QJsonObject value = root.value("value").toObject();
        if (value.contains("nickname")) {
            nickname = value.value("nickname").toString();
            if (nickname.isEmpty())
                nickname = unknownUserName();
        }
        if (value.contains("profile_img"))
            profileImage = value.value("profile_img").toString();
        return 0;
    }
    if (code == 501) {
        nickname = unknownUserName();
        profileImage = QLatin1String(kDefaultProfileImage);
        return 0;
    }
    return code;
}

int WebapiUserinfo::getMemberProfile(const QString& memberId, QString& nickname, QString& profileImage)
{
    const QString key = memberKey(memberId);
    if (cachedProfile(key, &nickname, &profileImage))
        return 0;
    if (!isMemberNumber(key)) {
        nickname.clear();
        profileImage.clear();
        return -1;
    }
    const QString url = QStringLiteral("%1/%2").arg(serviceEnvironment().memberBaseUrl, key);
    const QMap<QString, QString> fields{{"access_token", accessToken()},
                                        {"ip", getClientIp()},
                                        {"member_no", key},
                                        {"properties", compactArray({"nickname", "jid", "member_no", "profile_img"})}};
    const int code = parseMemberProfile(request(url, fields, true, 443, true).toStdString(), nickname, profileImage);
    if (code != 0 || nickname.isEmpty())
        forgetProfile(key);
    else
        storeProfile(key, nickname, profileImage);
    return code;
}

int WebapiUserinfo::getMemberProfileList(const QStringList& memberIds)
{
    QStringList keys;
    for (const QString& id : memberIds) {
        const QString key = memberKey(id);
        if (isMemberNumber(key) && !keys.contains(key) && !cachedProfile(key, nullptr, nullptr))
            keys << key;
    }
    if (keys.isEmpty())
        return 0;

    QJsonArray numbers;
    for (const QString& key : keys) {
        storeProfile(key, unknownUserName(), QLatin1String(kDefaultProfileImage));
        numbers.append(static_cast<double>(key.toULongLong()));
    }
    const QMap<QString, QString> fields{{"access_token", accessToken()},
                                        {"ip", getClientIp()},
                                        {"member_nos", compactArray(numbers)},
                                        {"properties", compactArray({"nickname", "member_no", "profile_img"})}};
    QJsonObject root;
    const int code = replyResult(request(serviceEnvironment().memberListUrl, fields, true, 443, true), &root);
    if (code != 0)
        return code;
    for (const QJsonValue& element : root.value("value").toArray()) {
        const QJsonObject member = element.toObject();
        const QString key = QString::number(HvType::jsonUInt64(member.value("member_no")));
        storeProfile(key, member.value("nickname").toString(), member.value("profile_img").toString());
    }
    return 0;
}

int WebapiUserinfo::getMemberInfo(std::string& reply)
{
    QString text;
    const int code = getMemberInfo(text);
    reply = text.toStdString();
    return code;
}

int WebapiUserinfo::getMemberInfo(QString& reply)
{
    const QMap<QString, QString> fields{
        {"access_token", accessToken()}, {"ip", getClientIp()}, {"properties", memberInfoProperties()}};
    reply = request(serviceEnvironment().memberItemUrl, fields, true, 443, true);
    return codeOf(reply);
}

void WebapiUserinfo::getMemberInfoAsync(QObject* context, std::function<void(int, const QString&)> done)
{
    const QMap<QString, QString> fields{
        {"access_token", accessToken()}, {"ip", getClientIp()}, {"properties", memberInfoProperties()}};
    auto* receiver = new ReplyCallback(context, [done](const QString& reply) { done(codeOf(reply), reply); });
    asyncRest().httpRequestAsync(serviceEnvironment().memberItemUrl, fields, receiver, ReplyCallback::kMember,
                                 QRestMgr::Form, true, 443, true, kTimeoutMs);
}

int WebapiUserinfo::setLanguageCode(const QString& languageCode)
{
    const QMap<QString, QString> fields{
        {"access_token", accessToken()}, {"language_cd", languageCode.toUpper()}, {"ip", getClientIp()}};
    return codeOf(request(serviceEnvironment().memberLanguageUrl, fields, false, 443, true));
}

int WebapiUserinfo::getBlockInfo(const QString& gameNo, QString& reply)
{
    const QMap<QString, QString> fields{{"access_token", accessToken()}, {"game_no", gameNo}, {"ip", getClientIp()}};
    reply = request(serviceEnvironment().memberBlockInfosUrl, fields, true, 443, true);
    return codeOf(reply);
}

int WebapiUserinfo::requestGameTerms(const QString& gameNo, bool checkOnly, int* serverCode)
{
    const QString url = serviceEnvironment().authBaseUrl +
                        (checkOnly ? QStringLiteral("/v1.0/terms/game") : QStringLiteral("/v1.0/terms/game/agreement"));
    // The terms service names the address field with a trailing blank.
    const QMap<QString, QString> fields{{"terms_nm", QLatin1String(kTermsName)},
                                        {"access_token", accessToken()},
                                        {"game_no", gameNo},
                                        {"ip ", getClientIp()}};
    const QString reply = request(url, fields, false, 443, true);
    if (isNetworkErrorText(reply))
        return -10;
    QJsonObject root;
    if (!HvType::parseReplyObject(reply.toUtf8(), &root) || !root.contains("result"))
        return -1;
    // A refusal must never read as agreement, whatever its code.
    const int code = HvType::jsonInt(root.value("result"));
    if (code != 0) {
        if (serverCode)
            *serverCode = code;
        return -1;
    }
    return root.value("value") == QJsonValue(true) ? 1 : 0;
}

int WebapiUserinfo::buyFreeGame(const QString& gameNo)
{
    const QString url = serviceEnvironment().freeGameBuyUrl;
    const QMap<QString, QString> fields{{"access_token", accessToken()}, {"ip", getClientIp()}, {"game_no", gameNo}};
    return codeOf(request(url, fields, false, QUrl(url).port(80), false));
}

std::string getCountryCode(const std::string& reply)
{
    QJsonObject root;
    if (!HvType::parseReplyObject(QByteArray::fromStdString(reply), &root) || !root.contains("result") ||
        HvType::jsonInt(root.value("result")) != 0 || !root.contains("value"))
        return {};
    const QJsonObject member = root.value("value").toObject().value("member").toObject();
    if (!member.contains("country_cd"))
        return {};
    return member.value("country_cd").toString().toStdString();
}
