#include "environment.h"

#include "platform/os/jsontext.h"
#include "platform/os/secretsettings.h"
#include "trustedcertificates.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace {

using Env = SecretSettings::Environment;

// What differs between the deployments; everything else is formed from the domain.
struct Column
{
    Env environment;
    const char* domain;
    const char* helpCentreUrl;
    const char* crashUploadUrl;
    const char* messengerHost;
    int patchApiPort;
    int memoApiPort;
    const char* ironvigilGameNo;
    const char* duskhammerGameNo;
    const char* thornquayGameNo;
    const char* duskhammerHomeUrl;
    const char* downloadBaseUrl;
    const char* patchApiBaseUrl;
};

constexpr const char* kOutsideHelpCentre = "https://help.hvzu-desk.example/hc/ko/sections/115000204307";
constexpr const char* kQaCollector = "http://crash-qa.hvzu-collect.example/upload";
constexpr const char* kSandboxCollector = "http://crash-sandbox.hvzu-collect.example/upload";
constexpr const char* kDuskhammerQa = "http://qa.duskhammer.example/";

constexpr Column kDevelopment = {
    Env::Development, "hvzu-dev.example", kOutsideHelpCentre, kQaCollector, "talk.hvzu-dev.example",
    20264, 443, "203", "201", "278", kDuskhammerQa,
    "http://dlapi.hvzu-dev.example/zu", "http://dlapi.hvzu-dev.example:20264/apiv1"};
constexpr Column kQa = {
    Env::Qa, "hvzu-qa.example", kOutsideHelpCentre, kQaCollector, "talk.hvzu-qa.example",
    80, 80, "103", "195", "214", kDuskhammerQa,
    "http://dl-qa.hvzu-cdn.example/game", "http://patch.hvzu-qa.example/apiv1"};
constexpr Column kSandbox = {
    Env::Sandbox, "hvzu-sandbox.example", kOutsideHelpCentre, kSandboxCollector, "talk.hvzu-sandbox.example",
    80, 80, "103", "223", "229", kDuskhammerQa,
    "http://dl-sandbox.hvzu-cdn.example/game", "http://patch.hvzu-sandbox.example/apiv1"};
constexpr Column kTirn7 = {
    Env::Tirn7, "hvzu-tirn7.example", kOutsideHelpCentre, kSandboxCollector, "talk.hvzu-sandbox.example",
    80, 80, "103", "223", "229", kDuskhammerQa,
    "http://dl-tirn7.hvzu-cdn.example/game", "http://patch.hvzu-tirn7.example/apiv1"};
constexpr Column kLive = {
    Env::Live, "hvzu.example", "https://support.hvzu.example/hc/ko/sections/201044097",
    "http://crash.hvzu-collect.example/upload", "talk.hvzu.example",
    80, 80, "8", "11", "14", "http://www.duskhammer.example/",
    "http://dl.hvzu-cdn.example/game", "http://patch.hvzu.example/apiv1"};

const Column& columnFor(const QString& name)
{
    if (name == QLatin1String("env_qa"))
        return kQa;
    if (name == QLatin1String("env_sandbox"))
        return kSandbox;
    if (name == QLatin1String("env_tirn7"))
        return kTirn7;
    if (name == QLatin1String("env_live"))
        return kLive;
    return kDevelopment;
}

// First labels of the per-role hosts, the same in every deployment.
QString host(const char* role, const QString& domain)
{
    return QLatin1String(role) + QLatin1Char('.') + domain;
}

void fillColumn(ServiceEnvironment& e, const Column& c)
{
    e.domain = QLatin1String(c.domain);
    e.helpCentreUrl = QLatin1String(c.helpCentreUrl);
    e.crashUploadUrl = QLatin1String(c.crashUploadUrl);
    e.messengerHost = QLatin1String(c.messengerHost);
    e.lobbyHost = host("lobby", e.domain);
    e.patchApiPort = c.patchApiPort;
    e.memoApiPort = c.memoApiPort;
    e.ironvigilGameNo = QLatin1String(c.ironvigilGameNo);
    e.duskhammerGameNo = QLatin1String(c.duskhammerGameNo);
    e.thornquayGameNo = QLatin1String(c.thornquayGameNo);
    e.duskhammerHomeUrl = QLatin1String(c.duskhammerHomeUrl);
    e.downloadBaseUrl = QLatin1String(c.downloadBaseUrl);
    e.patchApiBaseUrl = QLatin1String(c.patchApiBaseUrl);

    const auto secret = [&c](const char* key) { return SecretSettings::value(c.environment, QLatin1String(key)); };
    e.launcherAppKey = secret("launcherAppKey");
    e.launcherAppSecret = secret("launcherAppSecret");
    e.gameAppKey = secret("gameAppKey");
    e.gameAppSecret = secret("gameAppSecret");
    e.webAppKey = secret("webAppKey");
    e.webAppSecret = secret("webAppSecret");
    e.passwordKey = secret("passwordKey");
    e.googleClientId = secret("googleClientId");
    e.googleClientSecret = secret("googleClientSecret");
    e.facebookAppId = secret("facebookAppId");
    e.facebookAppSecret = secret("facebookAppSecret");
}

void fillFromDomain(ServiceEnvironment& e)
{
    const QString web = QStringLiteral("http://") + host("www", e.domain);
    const QString member = QStringLiteral("https://") + host("member", e.domain);
    const QString bill = QStringLiteral("https://") + host("bill", e.domain);
    const QString support = QStringLiteral("https://") + host("support", e.domain);
    const QString api = host("api", e.domain);
    // Every request of the API host carries the member's token: none of them goes in the clear.
    const QString apiHttps = QStringLiteral("https://") + api;
    const QString auth = QStringLiteral("https://") + host("auth", e.domain);
    const QString patch = QStringLiteral("http://") + host("patch", e.domain);

    e.webHomeUrl = web + "/";
    e.webTimelineUrl = web + "/#/timeline/";
    e.memberFindIdUrl = member + "/find/id";
    e.memberFindPwdUrl = member + "/find/pwd";
    e.memberRegisterUrl = member + "/register";
    e.memberInfoUrl = member + "/member/info";
    e.memberFriendRequestNotiUrl = member + "/member/notification/friend_request";
    e.memberGeneralNotiUrl = member + "/member/notification/general";
    e.memberAbsenceMsgNotiUrl = member + "/member/notification/absence_msg";
    e.memberBlockUrl = member + "/block?user_id=";
    e.memberVerifyUrl = member + "/member/verify";
    e.memberLoginUrl = member + "/auth/login";
    e.memberWithdrawCancelUrl = member + "/withdraw/cancel";
    e.memberSnsRegisterUrl = member + "/register?sns_type=";
    e.memberAuthenticatorUrl = member + "/member/authenticator";
    e.memberLauncherLoginUrl = member + "/auth/login/launcher";
    e.memberLauncherCodeUrl = member + "/auth/login/launcher/code";
    e.billCashHistoryUrl = bill + "/History/UserCashList.aspx";
    e.billFillUpUrl = bill + "/FillUp/FillUpMain.aspx";
    e.supportUrl = support;
    e.gameDisplayListUrl = apiHttps + "/game/v1.0/display/list";
    e.gameApiUrl = apiHttps + "/game/v1.0";
    e.gameBannerUrl = apiHttps + "/game/v1.0/banner";
    e.gameMemberUrl = apiHttps + "/game/v1.0/member";
    e.gameLogUrl = apiHttps + "/game/setgamelog";
    e.freeGameBuyUrl = apiHttps + "/game/billing/buy/game/free";
    e.msgUserGameUrl = apiHttps + "/msg/v1.0/user/game";
    e.memberLanguageUrl = apiHttps + "/member/v1.0/language_cd";
    e.memberBaseUrl = apiHttps + "/member/v1.0";
    e.memberListUrl = apiHttps + "/member/v1.0/list";
    e.memberItemUrl = apiHttps + "/member/v1.0/";
    e.communityTimelineUrl = apiHttps + "/community/v1.0/timeline/";
    e.memberBlockInfosUrl = apiHttps + "/member/v1.0/blockinfos";
    e.cafeInfoUrl = apiHttps + "/cafe/v1/CafeInfoByGame";
    e.memoUpdateReadUrl = apiHttps + "/memo/v2.0/update_read";
    e.memoUpdateReadAllUrl = apiHttps + "/memo/v2.0/update_read_all";
    e.memoCountUrl = apiHttps + "/memo/v2.0/get_count";
    e.memoGetUrl = apiHttps + "/memo/v2.0/get";
    e.maintenanceUrl = auth + "/v1.0/credentials/maintenance/application";
    e.authBaseUrl = auth;
    e.liveVersionUrl = patch + "/apiv1/get_live_version";
    e.allVersionsUrl = patch + "/apiv1/get_all_versions";
}

void fillFixed(ServiceEnvironment& e)
{
    e.signatureText = SecretSettings::common(QStringLiteral("signatureText"));
    e.directxDownloadPageKo = QStringLiteral("https://www.microsoft.com/ko-kr/download/details.aspx?id=34429");
    e.directxDownloadPageEn = QStringLiteral("https://www.microsoft.com/en-us/download/confirmation.aspx?id=35");
    e.usageLogUrl = QStringLiteral("http://collect.hvzu-collect.example/quarn");
    e.publicIpUrl = QStringLiteral("http://ip.hvzu-collect.example/");
    e.googleAuthUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    e.googleTokenUrl = QStringLiteral("https://www.googleapis.com/oauth2/v4/token");
    e.facebookAuthUrl = QStringLiteral("https://www.facebook.com/dialog/oauth");
    e.facebookLoginSuccessUrl = QStringLiteral("https://www.facebook.com/connect/login_success.html");
    e.facebookTokenUrl = QStringLiteral("https://graph.facebook.com/oauth/access_token");
}

// How an override may touch a field.
enum class Kind {
    Address,        // a deployment address: follows httpOrigin/httpsOrigin
    OutsideAddress, // shared outside service: changed through "fields" only
    Text,
    Number,
};

struct Field
{
    const char* name;
    Kind kind;
    QString ServiceEnvironment::*text;
    int ServiceEnvironment::*number;
};

#define TEXT(member, kind) {#member, Kind::kind, &ServiceEnvironment::member, nullptr}
#define NUMBER(member) {#member, Kind::Number, nullptr, &ServiceEnvironment::member}

const Field kFields[] = {
    TEXT(domain, Text), TEXT(helpCentreUrl, Address), TEXT(crashUploadUrl, Address),
    TEXT(messengerHost, Text), TEXT(lobbyHost, Text), NUMBER(lobbyPort), NUMBER(patchApiPort), NUMBER(memoApiPort),
    TEXT(launcherAppKey, Text), TEXT(launcherAppSecret, Text), TEXT(gameAppKey, Text),
    TEXT(gameAppSecret, Text), TEXT(webAppKey, Text), TEXT(webAppSecret, Text),
    TEXT(passwordKey, Text), TEXT(googleClientId, Text), TEXT(googleClientSecret, Text),
    TEXT(facebookAppId, Text), TEXT(facebookAppSecret, Text), TEXT(ironvigilGameNo, Text),
    TEXT(duskhammerGameNo, Text), TEXT(thornquayGameNo, Text), TEXT(duskhammerHomeUrl, Address),
    TEXT(downloadBaseUrl, Address), TEXT(patchApiBaseUrl, Address),
    TEXT(webHomeUrl, Address), TEXT(webTimelineUrl, Address), TEXT(memberFindIdUrl, Address),
    TEXT(memberFindPwdUrl, Address), TEXT(memberRegisterUrl, Address), TEXT(memberInfoUrl, Address),
    TEXT(memberFriendRequestNotiUrl, Address), TEXT(memberGeneralNotiUrl, Address),
    TEXT(memberAbsenceMsgNotiUrl, Address), TEXT(memberBlockUrl, Address),
    TEXT(memberVerifyUrl, Address), TEXT(memberLoginUrl, Address),
    TEXT(memberWithdrawCancelUrl, Address), TEXT(memberSnsRegisterUrl, Address),
    TEXT(memberAuthenticatorUrl, Address), TEXT(memberLauncherLoginUrl, Address), TEXT(memberLauncherCodeUrl, Address),
    TEXT(billCashHistoryUrl, Address), TEXT(billFillUpUrl, Address), TEXT(supportUrl, Address),
    TEXT(gameDisplayListUrl, Address), TEXT(gameApiUrl, Address), TEXT(gameBannerUrl, Address),
    TEXT(gameMemberUrl, Address), TEXT(gameLogUrl, Address), TEXT(freeGameBuyUrl, Address),
    TEXT(msgUserGameUrl, Address), TEXT(memberLanguageUrl, Address), TEXT(memberBaseUrl, Address),
    TEXT(memberListUrl, Address), TEXT(memberItemUrl, Address), TEXT(communityTimelineUrl, Address),
    TEXT(memberBlockInfosUrl, Address), TEXT(cafeInfoUrl, Address), TEXT(memoUpdateReadUrl, Address),
    TEXT(memoUpdateReadAllUrl, Address), TEXT(memoCountUrl, Address), TEXT(memoGetUrl, Address),
    TEXT(maintenanceUrl, Address), TEXT(authBaseUrl, Address), TEXT(liveVersionUrl, Address),
    TEXT(allVersionsUrl, Address),
    TEXT(signatureText, Text), TEXT(directxDownloadPageKo, OutsideAddress),
    TEXT(directxDownloadPageEn, OutsideAddress), TEXT(usageLogUrl, OutsideAddress),
    TEXT(publicIpUrl, OutsideAddress), TEXT(googleAuthUrl, OutsideAddress),
    TEXT(googleTokenUrl, OutsideAddress), TEXT(facebookAuthUrl, OutsideAddress),
    TEXT(facebookLoginSuccessUrl, OutsideAddress), TEXT(facebookTokenUrl, OutsideAddress),
};

#undef TEXT
#undef NUMBER

const Field* findField(const QString& name)
{
    for (const Field& field : kFields) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

// Puts origin ("scheme://host:port") in place of the address's own, keeping path and query as written.
QString withOrigin(const QString& address, const QString& origin)
{
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return address;
    int authorityEnd = address.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const int at = address.indexOf(stop, schemeEnd + 3);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QString trimmedOrigin = origin;
    while (trimmedOrigin.endsWith(QLatin1Char('/')))
        trimmedOrigin.chop(1);
    return trimmedOrigin + address.mid(authorityEnd);
}

void applyOrigins(ServiceEnvironment& e, const QString& httpOrigin, const QString& httpsOrigin)
{
    for (const Field& field : kFields) {
        if (field.kind != Kind::Address)
            continue;
        QString& value = e.*(field.text);
        if (value.startsWith(QLatin1String("http://")) && !httpOrigin.isEmpty())
            value = withOrigin(value, httpOrigin);
        else if (value.startsWith(QLatin1String("https://")) && !httpsOrigin.isEmpty())
            value = withOrigin(value, httpsOrigin);
    }
}

int toNumber(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toInt();
    return value.toInt();
}

// The same file also points the messenger and web-API libraries at their servers; those fields are
// theirs to read, not unknown.
bool readByOurLibraries(const QString& name)
{
    static const QStringList names{"messengerPort", "messengerService", "messengerBot", "messengerWeb",
                                   "messengerApi"};
    return names.contains(name);
}

void applyValues(ServiceEnvironment& e, const QJsonObject& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Field* field = findField(it.key());
        if (!field && readByOurLibraries(it.key()))
            continue;
        if (!field) {
            qWarning("initEnvironment   unknown field in HVZU_ENV_FILE: %s", qUtf8Printable(it.key()));
            continue;
        }
        if (field->kind == Kind::Number)
            e.*(field->number) = toNumber(it.value());
        else
            e.*(field->text) = it.value().toVariant().toString();
    }
}

QString& lastEnvironmentName()
{
    static QString name;
    return name;
}

} // namespace

ServiceEnvironment buildEnvironment(const QString& environmentName)
{
    ServiceEnvironment environment;
    fillColumn(environment, columnFor(environmentName));
    fillFromDomain(environment);
    fillFixed(environment);
    return environment;
}

bool applyEnvironmentOverrides(ServiceEnvironment& environment, const QByteArray& document)
{
    const QJsonDocument json = JsonText::read(document);
    if (!json.isObject())
        return false;
    const QJsonObject root = json.object();
    applyOrigins(environment, root.value(QLatin1String("httpOrigin")).toString(),
                 root.value(QLatin1String("httpsOrigin")).toString());
    applyValues(environment, root.value(QLatin1String("ports")).toObject());
    applyValues(environment, root.value(QLatin1String("fields")).toObject());
    return true;
}

void initEnvironment(const QString& environmentName)
{
    initEnvironmentTable(environmentName);
    installTrustedCertificates();
}

void initEnvironmentTable(const QString& environmentName)
{
    ServiceEnvironment environment = buildEnvironment(environmentName);
    const QString overridePath = qEnvironmentVariable("HVZU_ENV_FILE");
    if (!overridePath.isEmpty()) {
        QFile file(overridePath);
        if (!file.open(QIODevice::ReadOnly) || !applyEnvironmentOverrides(environment, file.readAll()))
            qWarning("initEnvironment   HVZU_ENV_FILE is unreadable, built-in addresses stay");
    }
    installServiceEnvironment(environment);
    lastEnvironmentName() = environmentName;
}

int environmentCode(const QString& environmentName)
{
    if (environmentName == QLatin1String("env_qa"))
        return 2;
    if (environmentName == QLatin1String("env_sandbox"))
        return 3;
    if (environmentName == QLatin1String("env_live"))
        return 4;
    if (environmentName == QLatin1String("env_tirn7"))
        return 5;
    return 1;
}

QString environmentShortName(int code)
{
    switch (code) {
    case 2: return QStringLiteral("qa");
    case 3: return QStringLiteral("sandbox");
    case 4: return QStringLiteral("live");
    case 5: return QStringLiteral("mirt");
    default: return QStringLiteral("dev");
    }
}

QString initialisedEnvironmentName()
{
    return lastEnvironmentName();
}
