#pragma once

#include <QJsonObject>
#include <QString>

namespace HvType_Game {

// One picture of a game.
struct GameImageInfo
{
    int imageId = -1;
    QString gameNo;
    QString langCode = QStringLiteral("ko");
    QString imageType;
    QString url;
    int order = -1;
    qint64 updDt; // milliseconds since 1970; the time the record was made unless the reply says

    GameImageInfo();
    static GameImageInfo fromJson(const QJsonObject& image);
};

} // namespace HvType_Game
