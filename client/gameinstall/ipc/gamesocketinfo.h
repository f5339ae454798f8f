#pragma once

#include <QDateTime>
#include <QString>

class QTimer;

// What the client knows of one connected game.
struct GameSocketInfo
{
    QString gameNumber; // decimal text; empty while no number is known
    QDateTime startTime;
    // The game application's credentials and refresh token while the client renews its token.
    QString appKey;
    QString appSecret;
    QString refreshToken;
    QTimer* renewTimer = nullptr; // single-shot, a child of the controller
};
