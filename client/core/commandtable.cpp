#include "commandtable.h"

#include "startupvalues.h"

#include <QStringList>

namespace {

bool isDigits(const QString& text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<QUrl> CommandTable::webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<CommandTable::ProtocolCommand> CommandTable::splitCommand(const QString& url)
{
    const QString prefix = schemeName + QStringLiteral("://");
    if (url.size() < prefix.size())
        return std::nullopt;
    const QString rest = url.startsWith(prefix, Qt::CaseInsensitive) ? url.mid(prefix.size()) : url;
    const int slash = rest.indexOf('/');
    if (slash < 0)
        return ProtocolCommand{rest, rest};
    return ProtocolCommand{rest.left(slash), rest.mid(slash + 1)};
}

std::optional<CommandTable::RunRequest> CommandTable::runRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    RunRequest request{parts.at(0), parts.at(1), parts.mid(2).join('/')};
    if (!isDigits(request.gameNumber, kMaxGameCodeDigits) || !isDigits(request.memberNo, kMaxMemberDigits)
        || request.authCode.isEmpty() || request.authCode.size() > kMaxAuthCodeLength)
        return std::nullopt;
    return request;
}

CommandTable::KickRequest CommandTable::kickRequest(const QString& argument)
{
    const QStringList parts = argument.split('/', Qt::KeepEmptyParts);
    KickRequest request;
    request.reason = parts.value(0).toInt(nullptr, 10);
    request.message = parts.mid(1).join('/');
    return request;
}

bool CommandTable::isGameCode(const QString& text)
{
    return isDigits(text, kMaxGameCodeDigits);
}

CommandTable::Command CommandTable::commandOf(const QString& name)
{
    static const struct
    {
        const char* name;
        Command command;
    } table[] = {
        {"openurl", Command::OpenUrl},       {"run", Command::Run},
        {"deletegame", Command::DeleteGame}, {"showconfig", Command::ShowConfig},
        {"kickuser", Command::KickUser},     {"rfmemberinfo", Command::RefreshMemberInfo},
    };
    for (const auto& row : table) {
        if (name == QLatin1String(row.name))
            return row.command;
    }
    return Command::None;
}
