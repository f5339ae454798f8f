#include "websignon.h"

#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

bool WebSignOn::isPlatformPage(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    const ServiceEnvironment& e = serviceEnvironment();
    const QStringList pages{e.webHomeUrl,        e.webTimelineUrl,       e.memberFindIdUrl,   e.memberFindPwdUrl,
                            e.memberRegisterUrl, e.memberInfoUrl,        e.memberBlockUrl,    e.memberVerifyUrl,
                            e.memberLoginUrl,    e.memberWithdrawCancelUrl, e.memberSnsRegisterUrl,
                            e.memberAuthenticatorUrl, e.memberLauncherLoginUrl, e.billCashHistoryUrl,
                            e.billFillUpUrl,     e.supportUrl,           e.helpCentreUrl,     e.duskhammerHomeUrl};
    for (const QString& page : pages) {
        const QUrl known(page);
        if (!known.host().isEmpty() && known.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && known.port(-1) == url.port(-1))
            return true;
    }
    return false;
}

bool WebSignOn::open(const QString& url)
{
    const ServiceEnvironment& e = serviceEnvironment();
    const QUrl target(url);
    if (!isPlatformPage(target) || !isPlatformPage(QUrl(e.memberLauncherLoginUrl)))
        return false;
    QString reply;
    if (WebapiCert::Instance().requestApplicationToken(e.webAppKey, e.webAppSecret, reply) != 0)
        return false;
    AuthToken token;
    token.accessToken.clear();
    token.refreshToken.clear();
    token.expireIn = 3600;
    if (!parseTokenReply(reply, token))
        return false;
    if (token.accessToken.split(QLatin1Char('.'), Qt::KeepEmptyParts).size() < 3)
        return false;
    // The browser's command line and history are readable by others: the page address carries
    // a code the site takes once and only for a short while, never the token itself.
    const QString code = WebapiCert::Instance().requestWebSignInCode(token.accessToken);
    if (code.isEmpty())
        return false;
    QUrl page(e.memberLauncherLoginUrl);
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    query.addQueryItem(QStringLiteral("redirect_url"), QString::fromLatin1(QUrl::toPercentEncoding(url)));
    page.setQuery(query);
    return QDesktopServices::openUrl(page);
}
