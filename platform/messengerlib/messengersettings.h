#pragma once

#include <QString>

namespace HV {
namespace Messenger {

// Where the messenger server is when the environment file names it, and whose notices are
// trusted. The environment file (HVZU_ENV_FILE) is how tests and the demo point the whole
// client at their own servers; its "fields" may hold "messengerHost", "messengerPort",
// "messengerService" (a bare jid besides the server whose notices count) and "messengerBot"
// (the bot occupant of rooms) and "messengerWeb" (the messenger web service, https only). Without
// the file nothing changes.
struct MessengerSettings
{
    QString host;
    quint16 port = 0;
    QString serviceJid;
    QString botJid;
    QString webBase = QStringLiteral("https://msg.hvzu.net");

    static MessengerSettings fromEnvironment();
};

} // namespace Messenger
} // namespace HV
