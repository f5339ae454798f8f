#pragma once

#include "gameinstallinfo.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QThread;

namespace HvType_Game {
class GameData;
}

// The signed-in member's game library: one record per purchased game, keyed by game code,
// and the same records in display order (installed first, then purchased, then by name).
// The application owns one. The map and the list belong to the map's thread; a background
// load builds its records on a thread of its own and hands them over whole, so readers never
// see a half-built library.
class GameMap : public QObject
{
    Q_OBJECT

public:
    // The installed-game record of a game on this computer (the command hub's
    // syncInstalledGameInfo); nothing installed when not set.
    using InstalledGameLookup = std::function<HvType_Game::GameInstallInfo(const QString& gameCode)>;

    explicit GameMap(InstalledGameLookup lookup = {}, QObject* parent = nullptr);
    ~GameMap() override;

    // The member whose play logs are asked for.
    void setMemberNo(qint64 memberNo);
    qint64 memberNo() const;

    // Rebuilds the whole library from the web services, waiting for every reply; map thread
    // only. Always true.
    bool loadGameMap();
    // The same on a thread of its own; gameMapLoaded follows on the map's thread. A load
    // that a later load or a clear() overtook while it ran is dropped.
    void loadInBackground();
    // Empties the library (sign-out).
    void clear();

    QMap<QString, HvType_Game::GameData*> getGameMap() const;
    QList<HvType_Game::GameData*> getGameList() const;

    // The patch API's live versions of every game with a version; the receiver's slot gets
    // the reply. Always 0.
    int getAllVersions(QObject* receiver, const char* slot);
    // Whether the game needs an update; the live project address and version go to the outputs.
    static bool getLiveVersion(const QString& gameCode, const HvType_Game::GameData* game, QString* projectUrl,
                               QString* liveVersion);

    // The steps of a load, callable on any thread.
    static int getPurchasedGameList(QStringList* gameCodes, QString* reply);
    static QSet<uint> getGameRatings(const QString& gameCode, const QString& gameListReply);
    // Fills the record; an installed game's library folder is appended to libraryFolders.
    static int getGameInfo(const QString& gameCode, HvType_Game::GameData* game, const InstalledGameLookup& lookup,
                           QStringList* libraryFolders);
    static int getGameCafeInfo(const QString& gameCode, HvType_Game::GameData* game);
    static void applyGameLogs(const QString& reply, const QMap<QString, HvType_Game::GameData*>& games);

    // The library folder of an installed game's path ("C:/Games/QUARNApps/Foo" gives
    // "C:/Games"); empty when the path has no parent folder.
    static QString libraryFolderOf(const QString& gamePath);
    // Appends each folder that the list lacks (case-sensitive); true when the list changed.
    static bool mergeLibraryFolders(QStringList& listPath, const QStringList& folders);
    static bool displayLessThan(const HvType_Game::GameData* left, const HvType_Game::GameData* right);

public slots:
    void refreshGameMap();
    void sortGameList();
    void onGameLogRes(const QString& szRes);

signals:
    void gameMapLoaded();
    // Library folders of installed games, for the general settings' "listPath".
    void libraryFoldersFound(const QStringList& folders);

private:
    using Records = std::map<QString, std::unique_ptr<HvType_Game::GameData>>;
    struct Built
    {
        Records records;
        QStringList libraryFolders;
    };

    static Built build(qint64 memberNo, const InstalledGameLookup& lookup, QThread* recordsThread);
    void install(Built built);

    InstalledGameLookup m_lookup;
    mutable QMutex m_mutex;
    Records m_records;
    QList<HvType_Game::GameData*> m_list;
    qint64 m_memberNo = 0;
    // Counts loads and clears on the map's thread; a background load installs only while its
    // number is still the last one.
    quint64 m_generation = 0;
};
