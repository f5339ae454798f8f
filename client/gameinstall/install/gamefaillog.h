#pragma once

#include <QJsonObject>
#include <QString>

// Payload of the usage-log events of failed runs, patches and deletions: "game_code",
// "game_ver" and "fail_code", each only when its text is not empty.
QJsonObject makeGameFailLog(const QString& gameCode, const QString& gameVersion, const QString& failCode);
