#include "gameshortcut.h"

#include "client/core/startupvalues.h"
#include "client/webapi/serviceenvironment.h"

QString GameShortcut::target(const QString& gameCode)
{
    const ServiceEnvironment& env = serviceEnvironment();
    if (gameCode == env.duskhammerGameNo)
        return env.duskhammerHomeUrl;
    return QStringLiteral("%1://run/%2").arg(schemeName, gameCode);
}
