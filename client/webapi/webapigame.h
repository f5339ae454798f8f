#pragma once

#include "client/core/csingleton.h"
#include "client/webapi/qrestmgr.h"

#include <QMap>
#include <QString>

#include <string>

// The client's game web API: catalogue, game information, cafe, play logs, playing state,
// timeline, banner, maintenance and the patch API's versions. Keeps no state between calls;
// each call carries the access token held at that moment.
//
// Operations with a receiver and a slot name run asynchronously when both are given: they
// return 0 at once, leave the reply argument alone, and the slot later gets the reply text (or
// the transport's error text). Otherwise they wait for the reply on the calling thread, copy
// it into the reply argument and return its code (getResultCode: 0 success, -1 unreadable).
class WebapiGame : public CSingleton<WebapiGame>
{
    friend class CSingleton<WebapiGame>;

public:
    static constexpr int kTimeoutMs = 5000;

    // installedVersions: game code to installed version text. Games whose code is not a
    // number or whose version is not an integer are left out; with none left nothing is sent
    // and the receiver is never called. Returns 0.
    int getAllVersions(const QMap<QString, QString>& installedVersions, QObject* receiver, const char* slot);
    int getGameInfo(const QString& gameNo, QString& reply, QObject* receiver = nullptr, const char* slot = nullptr);
    int getGameList(QString& reply);
    int getGameCafeInfo(const QString& gameNo, QString& reply, QObject* receiver = nullptr,
                        const char* slot = nullptr);
    int setGameLog(const QString& gameNo, const QString& playTime);
    // -1 without a request when the member number is not a decimal number.
    int getGameLogs(const QString& memberNo, QString& reply);
    // Fire and forget.
    int sendGameStatus(const QString& user, const QString& gameTitle, const QString& gameNo, bool playing);
    // The suffix follows the timeline address as path segments; -1 without a request when a
    // segment is "." or "..".
    int getTimeline(const QString& suffix, QString& reply, QObject* receiver = nullptr, const char* slot = nullptr);
    int getBanner(const QString& gameNo, QString& reply, QObject* receiver = nullptr, const char* slot = nullptr);
    int getMaintenance(const QString& gameNo, QString& reply, QObject* receiver = nullptr,
                       const char* slot = nullptr);
    int getLiveVersion(const std::string& serviceCode, const std::string& localVersion, std::string& reply);

    // The "versions" text: [{"<code>":<version>},...] in key order; empty when no game qualifies.
    static QString versionListText(const QMap<QString, QString>& installedVersions);
    // 32 lower-case hex digits: MD5 of the environment's signature text followed by ts.
    static QString playLogTicket(const QString& ts);

private:
    WebapiGame();
    ~WebapiGame() = default;

    struct Call
    {
        QString url;
        QMap<QString, QString> fields;
        bool isGet = true;
        int port = 80;
        bool https = false;
    };
    QString send(const Call& call);
    void sendAsync(const Call& call, QObject* receiver, const char* slot);
    // Runs the call in the mode its receiver and slot choose.
    int dispatch(const Call& call, QString& reply, QObject* receiver, const char* slot);

    // Lives as long as the process: asynchronous replies finish into it.
    QRestMgr m_rest;
};
