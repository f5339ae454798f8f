#include "gamedata.h"

#include "client/core/hvtypejson.h"

#include <QJsonArray>
#include <QVariant>

namespace HvType_Game {

GameData::GameData()
    : QObject(nullptr)
{
}

int GameData::parseGameInfo(const QString& reply)
{
    m_reply = reply;
    QJsonObject root;
    if (!HvType::parseReplyObject(reply.toUtf8(), &root) || !root.contains("result"))
        return -1;
    const int code = HvType::jsonInt(root.value("result"));
    if (code != 0)
        return code;
    m_catalogue.reset();
    if (!root.contains("value"))
        return -1;

    const QJsonObject value = root.value("value").toObject();
    m_catalogue = GameCatalogueInfo::fromJson(value);
    m_gameCode = m_catalogue->gameNo;
    if (value.contains("images")) {
        for (const QJsonValue& image : value.value("images").toArray())
            m_images.append(GameImageInfo::fromJson(image.toObject()));
    }
    if (value.contains("game_manager_no"))
        m_gameManagerNo = QString::number(value.value("game_manager_no").toVariant().toLongLong());
    if (value.contains("purchase_game_yn"))
        m_purchase.purchased = value.value("purchase_game_yn").toBool(false);
    return 0;
}

int GameData::getStateFlags() const
{
    int flags = 0;
    if (m_purchase.purchased)
        flags |= Purchased;
    if (m_installInfo.patching)
        flags |= Patching;
    if (m_installInfo.paused)
        flags |= Paused;
    if (m_installInfo.installed)
        flags |= Installed;
    return flags;
}

void GameData::setInstalled()
{
    m_installInfo.patching = false;
    m_installInfo.paused = false;
    m_installInfo.installed = true;
    emit signalInstallInfoChanged(m_gameCode);
}

void GameData::clearInstallInfo()
{
    m_installInfo.installed = false;
    m_installInfo.patching = false;
    m_installInfo.paused = false;
    m_installInfo.version = QStringLiteral("0");
    emit signalInstallInfoChanged(m_gameCode);
}

} // namespace HvType_Game
