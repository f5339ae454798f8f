#include "gameimageinfo.h"

#include <QDateTime>
#include <QVariant>

namespace HvType_Game {

GameImageInfo::GameImageInfo()
    : updDt(QDateTime::currentMSecsSinceEpoch())
{
}

GameImageInfo GameImageInfo::fromJson(const QJsonObject& image)
{
    GameImageInfo info;
    if (image.contains("image_id"))
        info.imageId = image.value("image_id").toInt();
    if (image.contains("game_no"))
        info.gameNo = QString::number(image.value("game_no").toInt());
    if (image.contains("lang_code"))
        info.langCode = image.value("lang_code").toString();
    if (image.contains("image_type"))
        info.imageType = image.value("image_type").toString();
    if (image.contains("url"))
        info.url = image.value("url").toString();
    if (image.contains("order"))
        info.order = image.value("order").toInt();
    if (image.contains("upd_dt"))
        info.updDt = image.value("upd_dt").toVariant().toLongLong();
    return info;
}

} // namespace HvType_Game
