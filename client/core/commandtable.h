#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The commands of a platform URL that the client knows and the grammar of their arguments.
// Every URL is untrusted: a second start, a game, a push message or an uninstall entry may hand
// one over, so arguments are read strictly and bounded.
class CommandTable
{
public:
    // "reload", "jsfn", "openmygame", "appinstall", "rfwebauth", "rfzucash", "searchhashtag" and
    // "rfgamecontent" are known and do nothing, like every unknown command.
    enum class Command { None, OpenUrl, Run, DeleteGame, ShowConfig, KickUser, RefreshMemberInfo };

    // A platform URL without its scheme: the command before the first "/" and the text after
    // it; without a "/", both are the whole text.
    struct ProtocolCommand
    {
        QString command;
        QString argument;
    };

    // A "run" URL that asks for a game-driven sign-in.
    struct RunRequest
    {
        QString gameNumber;
        QString memberNo;
        QString authCode;
    };

    // A "kickuser" URL.
    struct KickRequest
    {
        int reason = 0;
        QString message;
    };

    static constexpr int kMaxGameCodeDigits = 10;
    static constexpr int kMaxMemberDigits = 19;
    static constexpr int kMaxAuthCodeLength = 512;

    // The command a name stands for; names are compared case-sensitively.
    static Command commandOf(const QString& name);
    // Nothing for a text shorter than the scheme and "://"; the scheme itself is removed
    // without regard to case.
    static std::optional<ProtocolCommand> splitCommand(const QString& url);
    // Game number, member number and code (which may hold "/"), all three needed: game and
    // member only digits of bounded length, the code bounded.
    static std::optional<RunRequest> runRequest(const QString& argument);
    // Reason as a decimal number (0 when it is not one) and the rest as the message.
    static KickRequest kickRequest(const QString& argument);
    // Digits only, 1 to kMaxGameCodeDigits of them.
    static bool isGameCode(const QString& text);
    // A web address with a host and the scheme http or https; anything else is never opened.
    static std::optional<QUrl> webAddress(const QString& text);
};
