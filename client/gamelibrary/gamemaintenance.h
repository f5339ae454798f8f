#pragma once

#include <QDateTime>
#include <QString>

// The maintenance state of a game from a reply {"value": {"maintenance_info": [...]}}. An
// entry counts while now lies in its window ("start_dt" to "end_dt", milliseconds since the
// epoch; a missing bound is open). The first entry that counts gives the notice text.
struct GameMaintenance
{
    bool active = false;
    QString message;  // the platform's text, shown as plain text
    QDateTime end;    // invalid when the entry names no end

    static GameMaintenance fromReply(const QString& reply, const QDateTime& now);
};
