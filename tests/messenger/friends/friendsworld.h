#pragma once

#include "messengerworld.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quarn::test {

// Points this process's messenger clients at the world's server through the environment file.
inline void pointClientsAt(MessengerWorld& world)
{
    const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())}};
    const QString file = world.env().writeFile("env.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson());
    world.env().setEnv("HVZU_ENV_FILE", file.toLocal8Bit());
}

} // namespace quarn::test
