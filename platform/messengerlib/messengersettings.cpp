#include "messengersettings.h"

#include "platform/os/jsontext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace HV {
namespace Messenger {

MessengerSettings MessengerSettings::fromEnvironment()
{
    MessengerSettings settings;
    const QString path = qEnvironmentVariable("HVZU_ENV_FILE");
    if (path.isEmpty())
        return settings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    const QJsonObject fields = JsonText::read(file.readAll()).object().value("fields").toObject();
    settings.host = fields.value("messengerHost").toString();
    const int port = fields.value("messengerPort").isString() ? fields.value("messengerPort").toString().toInt()
                                                              : fields.value("messengerPort").toInt();
    if (port > 0 && port < 65536)
        settings.port = quint16(port);
    settings.serviceJid = fields.value("messengerService").toString();
    settings.botJid = fields.value("messengerBot").toString();
    const QString web = fields.value("messengerWeb").toString();
    if (web.startsWith(QLatin1String("https://")))
        settings.webBase = web;
    return settings;
}

} // namespace Messenger
} // namespace HV
