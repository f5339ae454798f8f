#include "gamemap.h"

#include "gamedata.h"
#include "client/core/hvtypejson.h"
#include "client/core/startupvalues.h"
#include "client/core/textlog.h"

#include "client/webapi/webapicommon.h"
#include "client/webapi/webapigame.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QVariant>

#include <algorithm>

using HvType_Game::GameData;

namespace {

// A game number as text: a JSON text as it is, a number in unsigned decimal.
QString gameCodeOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    return QString::number(value.toVariant().toULongLong());
}

QJsonArray valueArray(const QString& reply)
{
    QJsonObject root;
    if (!HvType::parseReplyObject(reply.toUtf8(), &root))
        return {};
    return root.value("value").toArray();
}

uint ratingOf(const QJsonValue& rating)
{
    if (rating.isString())
        return rating.toString().toUInt(nullptr, 10);
    return rating.toVariant().toUInt();
}

QString appTr(const char* text)
{
    return QCoreApplication::translate("Application", text);
}

// Old records may still be in a queued signal or a slot further up the stack; they go once
// control is back in the event loop.
void retire(std::unique_ptr<GameData>& record)
{
    record.release()->deleteLater();
}

} // namespace

GameMap::GameMap(InstalledGameLookup lookup, QObject* parent)
    : QObject(parent)
    , m_lookup(std::move(lookup))
{
}

GameMap::~GameMap() = default;

void GameMap::setMemberNo(qint64 memberNo)
{
    QMutexLocker lock(&m_mutex);
    m_memberNo = memberNo;
}

qint64 GameMap::memberNo() const
{
    QMutexLocker lock(&m_mutex);
    return m_memberNo;
}

QMap<QString, GameData*> GameMap::getGameMap() const
{
    QMutexLocker lock(&m_mutex);
    QMap<QString, GameData*> map;
    for (const auto& [code, record] : m_records)
        map.insert(code, record.get());
    return map;
}

QList<GameData*> GameMap::getGameList() const
{
    QMutexLocker lock(&m_mutex);
    return m_list;
}

bool GameMap::loadGameMap()
{
    ++m_generation;
    install(build(memberNo(), m_lookup, thread()));
    return true;
}

void GameMap::refreshGameMap()
{
    loadGameMap();
}

void GameMap::loadInBackground()
{
    const qint64 member = memberNo();
    const InstalledGameLookup lookup = m_lookup;
    QThread* const home = thread();
    const quint64 generation = ++m_generation;
    auto built = std::make_shared<Built>();
    QThread* worker = QThread::create([built, member, lookup, home] { *built = build(member, lookup, home); });
    // Queued to this object's thread; a map that is gone by then simply gets nothing, and a
    // library signed out meanwhile must not come back.
    connect(worker, &QThread::finished, this, [this, built, generation] {
        if (generation == m_generation)
            install(std::move(*built));
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void GameMap::clear()
{
    ++m_generation;
    Records old;
    {
        QMutexLocker lock(&m_mutex);
        old.swap(m_records);
        m_list.clear();
    }
    for (auto& entry : old)
        retire(entry.second);
}

GameMap::Built GameMap::build(qint64 memberNo, const InstalledGameLookup& lookup, QThread* recordsThread)
{
    Built built;
    QStringList codes;
    QString listReply;
    getPurchasedGameList(&codes, &listReply);

    for (const QString& code : codes) {
        auto record = std::make_unique<GameData>();
        for (const uint rating : getGameRatings(code, listReply))
            record->ratings().insert(rating);
        if (getGameInfo(code, record.get(), lookup, &built.libraryFolders) != 0) {
            qWarning("%s", qPrintable(appTr("Critical Error!\nFailed to get Game Informations.\nGame Code=") + code));
            continue;
        }
        getGameCafeInfo(code, record.get());
        built.records[code] = std::move(record);
    }

    QMap<QString, GameData*> games;
    for (const auto& [code, record] : built.records)
        games.insert(code, record.get());
    QString logs;
    if (WebapiGame::Instance().getGameLogs(QString::number(static_cast<quint64>(memberNo)), logs) == 0)
        applyGameLogs(logs, games);

    // The records go to the thread that will own them before anyone else sees them.
    for (auto& entry : built.records) {
        if (entry.second->thread() != recordsThread)
            entry.second->moveToThread(recordsThread);
    }
    return built;
}

void GameMap::install(Built built)
{
    Records old;
    {
        QMutexLocker lock(&m_mutex);
        old.swap(m_records);
        m_records = std::move(built.records);
    }
    for (auto& entry : old)
        retire(entry.second);
    for (const auto& entry : m_records)
        connect(entry.second.get(), &GameData::signalInstallInfoChanged, this, &GameMap::sortGameList);
    sortGameList();
    if (!built.libraryFolders.isEmpty())
        emit libraryFoldersFound(built.libraryFolders);
    emit gameMapLoaded();
}

int GameMap::getPurchasedGameList(QStringList* gameCodes, QString* reply)
{
    const int code = WebapiGame::Instance().getGameList(*reply);
    writeTextLog(QStringLiteral("Application::getPurchasedGameList  WebapiGame::Instance()->getGameList ") + *reply);
    if (code != 0) {
        qWarning("%s", qPrintable(appTr("Critical Error!\nFailed to get purchased Game List")));
        return code;
    }
    for (const QJsonValue& element : valueArray(*reply)) {
        const QJsonObject game = element.toObject();
        if (game.contains("game_no"))
            gameCodes->append(gameCodeOf(game.value("game_no")));
    }
    return 0;
}

QSet<uint> GameMap::getGameRatings(const QString& gameCode, const QString& gameListReply)
{
    QSet<uint> ratings;
    for (const QJsonValue& element : valueArray(gameListReply)) {
        const QJsonObject game = element.toObject();
        if (!game.contains("game_no") || gameCodeOf(game.value("game_no")) != gameCode)
            continue;
        for (const QJsonValue& grade : game.value("grade").toArray()) {
            const QJsonObject entry = grade.toObject();
            if (entry.contains("rating"))
                ratings.insert(ratingOf(entry.value("rating")));
        }
    }
    return ratings;
}

int GameMap::getGameInfo(const QString& gameCode, GameData* game, const InstalledGameLookup& lookup,
                         QStringList* libraryFolders)
{
    QString reply;
    const int code = WebapiGame::Instance().getGameInfo(gameCode, reply);
    writeTextLog(QStringLiteral("Application::getGameInfo  WebapiGame::Instance()->getGameInfo(%1): %2")
                     .arg(gameCode, reply));
    if (code != 0)
        return code;

    game->parseGameInfo(reply);
    const HvType_Game::GameInstallInfo installed = lookup ? lookup(gameCode) : HvType_Game::GameInstallInfo();
    HvType_Game::GameInstallInfo& info = game->installInfo();
    info.installed = installed.installed;
    info.gamePath = QString(installed.gamePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    info.version = installed.version;
    info.execName = installed.execName;
    if (info.installed && libraryFolders) {
        const QString folder = libraryFolderOf(info.gamePath);
        if (!folder.isEmpty() && !libraryFolders->contains(folder))
            libraryFolders->append(folder);
    }
    return code;
}

int GameMap::getGameCafeInfo(const QString& gameCode, GameData* game)
{
    QString reply;
    const int code = WebapiGame::Instance().getGameCafeInfo(gameCode, reply);
    writeTextLog(QStringLiteral("Application::getGameCafeInfo  WebapiGame::Instance()->getGameCafeInfo(%1): %2")
                     .arg(gameCode, reply));
    if (code != 0)
        return code;
    QJsonObject root;
    if (!HvType::parseReplyObject(reply.toUtf8(), &root))
        return code;
    const QJsonObject context = root.value("context").toObject();
    const QString cafeUrl = context.value("cafe_url").toString();
    if (!cafeUrl.isEmpty() && game->catalogue())
        game->catalogue()->siteUrl = cafeUrl;
    return code;
}

void GameMap::applyGameLogs(const QString& reply, const QMap<QString, GameData*>& games)
{
    if (getResultCode(reply) != 0)
        return;
    for (const QJsonValue& element : valueArray(reply)) {
        const QJsonObject log = element.toObject();
        const QString code = QString::number(log.value("game_no").toVariant().toLongLong());
        GameData* const game = games.value(code);
        if (!game)
            continue;
        game->playLog().playTime = static_cast<int>(log.value("play_time").toVariant().toULongLong());
        game->playLog().lastPlayDate = log.value("last_play_date").toVariant().toLongLong();
        emit game->signalDataLogChanged(code);
    }
}

void GameMap::onGameLogRes(const QString& szRes)
{
    applyGameLogs(szRes, getGameMap());
}

QString GameMap::libraryFolderOf(const QString& gamePath)
{
    QString path = gamePath;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return {};
    parts.removeLast();
    const QStringList appFolders{QStringLiteral("QUARNApps"), QStringLiteral("Games") + nameSuffix};
    if (parts.size() >= 2 && appFolders.contains(parts.last(), Qt::CaseInsensitive))
        parts.removeLast();
    return parts.join(QLatin1Char('/'));
}

bool GameMap::mergeLibraryFolders(QStringList& listPath, const QStringList& folders)
{
    bool changed = false;
    for (const QString& folder : folders) {
        if (!listPath.contains(folder, Qt::CaseSensitive)) {
            listPath.append(folder);
            changed = true;
        }
    }
    return changed;
}

bool GameMap::displayLessThan(const GameData* left, const GameData* right)
{
    const bool leftInstalled = left->installInfo().installed;
    if (leftInstalled != right->installInfo().installed)
        return leftInstalled;
    const bool leftPurchased = left->purchase().purchased;
    if (leftPurchased != right->purchase().purchased)
        return leftPurchased;
    const QString leftName = left->catalogue() ? left->catalogue()->gameName : QString();
    const QString rightName = right->catalogue() ? right->catalogue()->gameName : QString();
    return QString::compare(leftName, rightName, Qt::CaseSensitive) < 0;
}

void GameMap::sortGameList()
{
    QMutexLocker lock(&m_mutex);
    m_list.clear();
    for (const auto& entry : m_records)
        m_list.append(entry.second.get());
    std::sort(m_list.begin(), m_list.end(), &GameMap::displayLessThan);
}

int GameMap::getAllVersions(QObject* receiver, const char* slot)
{
    QMap<QString, QString> versions;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& [code, record] : m_records)
            versions.insert(code, record->installInfo().version);
    }
    return WebapiGame::Instance().getAllVersions(versions, receiver, slot);
}

bool GameMap::getLiveVersion(const QString& gameCode, const GameData* game, QString* projectUrl,
                             QString* liveVersion)
{
    const QString installed = game->installInfo().version;
    std::string reply;
    if (WebapiGame::Instance().getLiveVersion(gameCode.toStdString(), installed.toStdString(), reply) != 0) {
        qWarning("%s", qPrintable(appTr("Critical Error!\nFailed to get Version Info")));
        return false;
    }
    QJsonObject root;
    if (!HvType::parseReplyObject(QByteArray::fromStdString(reply), &root) || !root.value("value").isObject())
        return false;
    const QJsonObject value = root.value("value").toObject();
    const qint64 live = value.value("live_version").toVariant().toLongLong();
    if (value.contains("live_project_url") && projectUrl)
        *projectUrl = value.value("live_project_url").toString();
    if (liveVersion)
        *liveVersion = QString::number(live);
    if (installed.isEmpty())
        return false;
    return installed.toLongLong() < live;
}
