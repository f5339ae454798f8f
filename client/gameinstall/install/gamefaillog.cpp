#include "gamefaillog.h"

QJsonObject makeGameFailLog(const QString& gameCode, const QString& gameVersion, const QString& failCode)
{
    QJsonObject payload;
    if (!gameCode.isEmpty())
        payload.insert(QStringLiteral("game_code"), gameCode);
    if (!gameVersion.isEmpty())
        payload.insert(QStringLiteral("game_ver"), gameVersion);
    if (!failCode.isEmpty())
        payload.insert(QStringLiteral("fail_code"), failCode);
    return payload;
}
