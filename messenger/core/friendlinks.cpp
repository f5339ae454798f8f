#include "friendlinks.h"

#include "messenger/core/messengersettings.h"

#include <QDesktopServices>
#include <QString>

namespace HV {
namespace MessengerUI {

namespace {

QString webHome()
{
    QString home = MessengerSettings::webHome();
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}

} // namespace

QUrl FriendLinks::gamePage(int gameNumber)
{
    if (gameNumber < 1)
        return {};
    return QUrl(QStringLiteral("hvzu://openurl/") + webHome() + QStringLiteral("#/game/%1/").arg(gameNumber));
}

QUrl FriendLinks::startGame(int gameNumber)
{
    if (gameNumber < 1)
        return {};
    return QUrl(QStringLiteral("hvzu://run/%1").arg(gameNumber));
}

QUrl FriendLinks::timeline(long long memberNumber)
{
    return QUrl(QStringLiteral("hvzu://openurl/") + webHome() + QStringLiteral("#/timeline/") +
                QString::number(memberNumber));
}

long long FriendLinks::memberNumber(const std::string& fullId)
{
    bool ok = false;
    const long long number = QString::fromStdString(fullId).section(QLatin1Char('@'), 0, 0).toLongLong(&ok, 10);
    return ok ? number : 0;
}

void FriendLinks::open(const QUrl& url)
{
    if (url.isValid() && !url.isEmpty())
        QDesktopServices::openUrl(url);
}

} // namespace MessengerUI
} // namespace HV
