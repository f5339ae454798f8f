#pragma once

#include "gamecatalogueinfo.h"
#include "gameimageinfo.h"
#include "gameinstallinfo.h"
#include "gameplaylog.h"
#include "gamepurchaseinfo.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace HvType_Game {

// One game of the signed-in member's library: catalogue, pictures, purchase, install state,
// play log and age ratings. Every change of the install state is announced so that the
// library can be sorted again.
class GameData : public QObject
{
    Q_OBJECT

public:
    // Bits of getStateFlags.
    enum StateFlag { Purchased = 1, Patching = 2, Paused = 4, Installed = 8 };

    GameData();

    // Keeps the reply and fills the record from it. 0 on success; -1 for a reply that is no
    // JSON object, lacks "result" or (with result 0) lacks "value"; else the server's code,
    // the record unchanged apart from the kept reply.
    int parseGameInfo(const QString& reply);

    int getStateFlags() const;
    void setInstalled();
    void clearInstallInfo();

    QString gameCode() const { return m_gameCode; }
    QString reply() const { return m_reply; }
    QString gameManagerNo() const { return m_gameManagerNo; }
    // Null until a reply with "value" was parsed.
    const GameCatalogueInfo* catalogue() const { return m_catalogue ? &*m_catalogue : nullptr; }
    GameCatalogueInfo* catalogue() { return m_catalogue ? &*m_catalogue : nullptr; }
    const QList<GameImageInfo>& images() const { return m_images; }

    // Changed in place by the patch manager, the game pages and the game map; whoever
    // changes the install info emits signalInstallInfoChanged.
    GameInstallInfo& installInfo() { return m_installInfo; }
    const GameInstallInfo& installInfo() const { return m_installInfo; }
    GamePlayLog& playLog() { return m_playLog; }
    const GamePlayLog& playLog() const { return m_playLog; }
    GamePurchaseInfo& purchase() { return m_purchase; }
    const GamePurchaseInfo& purchase() const { return m_purchase; }
    QSet<uint>& ratings() { return m_ratings; }
    const QSet<uint>& ratings() const { return m_ratings; }

signals:
    void signalInstallInfoChanged(QString gameCode);
    void signalDataLogChanged(QString gameCode);
    void signalGameProcessStarted();
    void signalGameProcessStartError();
    void signalGameProcessFinished();

private:
    QString m_gameCode;
    QString m_reply;
    QString m_gameManagerNo;
    std::optional<GameCatalogueInfo> m_catalogue;
    QList<GameImageInfo> m_images;
    GameInstallInfo m_installInfo;
    GamePlayLog m_playLog;
    GamePurchaseInfo m_purchase;
    QSet<uint> m_ratings;
};

} // namespace HvType_Game
