#include "snsauthsession.h"

#include "serviceenvironment.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

constexpr int kRandomBytes = 32; // 43 characters once encoded, the shortest verifier RFC 7636 allows

const QString kGoogleTitlePrefix = QStringLiteral("Success ");

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomText()
{
    QByteArray bytes(kRandomBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), kRandomBytes / 4);
    return base64Url(bytes);
}

QString queryValue(const QUrlQuery& query, const QString& name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

SnsAuthSession::SnsAuthSession(const QString& providerCode)
    : m_provider(providerCode)
    , m_state(randomText())
    , m_verifier(randomText())
{
}

bool SnsAuthSession::isGoogle() const
{
    return m_provider == QLatin1String("GP");
}

SnsAuthSession::Items SnsAuthSession::authorizationItems() const
{
    return {{QStringLiteral("state"), m_state},
            {QStringLiteral("code_challenge"), challengeOf(m_verifier)},
            {QStringLiteral("code_challenge_method"), QStringLiteral("S256")}};
}

SnsAuthSession::Items SnsAuthSession::tokenItems() const
{
    return {{QStringLiteral("code_verifier"), m_verifier}};
}

QString SnsAuthSession::pageText(const QUrl& pageUrl, const QString& title) const
{
    return isGoogle() ? googleText(pageUrl, title) : facebookText(pageUrl);
}

QString SnsAuthSession::googleText(const QUrl& pageUrl, const QString& title) const
{
    if (!sameOrigin(pageUrl, QUrl(serviceEnvironment().googleAuthUrl)) || !title.startsWith(kGoogleTitlePrefix))
        return {};
    const QUrlQuery answer(title.mid(kGoogleTitlePrefix.size()));
    const QString code = queryValue(answer, QStringLiteral("code"));
    if (code.isEmpty() || queryValue(answer, QStringLiteral("state")) != m_state)
        return {};
    return QStringLiteral("Success code=") + code;
}

QString SnsAuthSession::facebookText(const QUrl& pageUrl) const
{
    const QUrl successPage(serviceEnvironment().facebookLoginSuccessUrl);
    if (!sameOrigin(pageUrl, successPage) || pageUrl.path() != successPage.path() || !pageUrl.hasQuery())
        return {};
    const QUrlQuery answer(pageUrl);
    if (queryValue(answer, QStringLiteral("state")) != m_state)
        return {};
    // A refusal ends the road as well: its reason goes on as the code, which the provider
    // refuses, and the user sees the platform's failure message.
    QString code = queryValue(answer, QStringLiteral("code"));
    if (code.isEmpty())
        code = queryValue(answer, QStringLiteral("error"));
    if (code.isEmpty())
        return {};
    return serviceEnvironment().facebookLoginSuccessUrl + QStringLiteral("?code=") + code;
}

QString SnsAuthSession::challengeOf(const QString& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

bool SnsAuthSession::sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty()
           && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
                  == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}
