#include "gamerecordsource.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& providerLock()
{
    static QMutex lock;
    return lock;
}

GameRecordSource::Provider& provider()
{
    static GameRecordSource::Provider current;
    return current;
}

} // namespace

void GameRecordSource::setProvider(Provider newProvider)
{
    QMutexLocker locker(&providerLock());
    provider() = std::move(newProvider);
}

QMap<QString, HvType_Game::GameData*> GameRecordSource::gameMap()
{
    Provider current;
    {
        QMutexLocker locker(&providerLock());
        current = provider();
    }
    return current ? current() : QMap<QString, HvType_Game::GameData*>();
}

HvType_Game::GameData* GameRecordSource::find(const QString& gameCode)
{
    if (gameCode.isEmpty())
        return nullptr;
    return gameMap().value(gameCode, nullptr);
}
