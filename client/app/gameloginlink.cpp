#include "gameloginlink.h"

#include "client/core/startupvalues.h"

#include <QString>
#include <QStringList>

namespace {

bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<Application::GameLogin> GameLoginLink::parse(const QString& url)
{
    using GameLogin = Application::GameLogin;
    constexpr int kMaxAuthCodeLength = Application::kMaxAuthCodeLength;
    QString rest = url;
    const QString prefix = schemeName + QStringLiteral("://");
    if (rest.startsWith(prefix, Qt::CaseInsensitive))
        rest = rest.mid(prefix.size());
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    GameLogin login{parts.value(1), parts.value(2), parts.mid(3).join(QLatin1Char('/'))};
    if (!isDigits(login.gameNumber) || !isDigits(login.memberNo) || login.authCode.isEmpty()
        || login.authCode.size() > kMaxAuthCodeLength)
        return std::nullopt;
    return login;
}
