#pragma once

#include "client/core/csingleton.h"

#include <QMap>
#include <QObject>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// The client's member web API and its process-wide profile cache (member key to nickname and
// picture). Every request is synchronous on the calling thread unless it says otherwise. "code" results are -10 for a
// transport failure, -1 for an unreadable reply, else the server's code (0 success).
//
// Member keys (the text of a member id before "@") travel in paths and number lists, so only
// decimal member numbers are asked for; any other key is never sent.
class WebapiUserinfo : public CSingleton<WebapiUserinfo>
{
    friend class CSingleton<WebapiUserinfo>;

public:
    static constexpr int kTimeoutMs = 5000;
    static const char* const kTermsName;
    static const char* const kDefaultProfileImage;

    static QString memberKey(const QString& memberId);
    static QString unknownUserName();

    // From the cache when it holds the member; otherwise asks and caches a non-empty answer.
    int getMemberProfile(const QString& memberId, QString& nickname, QString& profileImage);
    // Asks once for every member not cached yet; they hold the placeholder until answered.
    int getMemberProfileList(const QStringList& memberIds);
    // The signed-in member's information (the full property list).
    int getMemberInfo(std::string& reply);
    int getMemberInfo(QString& reply);
    // The same without waiting: done gets the code and the reply later, from the event loop
    // of context's thread, and nothing when context went first.
    void getMemberInfoAsync(QObject* context, std::function<void(int code, const QString& reply)> done);
    int setLanguageCode(const QString& languageCode);
    int getBlockInfo(const QString& gameNo, QString& reply);
    // 1 when the member agreed to (or, without checkOnly, has now recorded agreement with) the
    // game's additional terms, 0 when not. Negative on failure: -10 transport, -1 unreadable
    // reply or a refusal of the server, whose code then goes to serverCode.
    int requestGameTerms(const QString& gameNo, bool checkOnly, int* serverCode = nullptr);
    int buyFreeGame(const QString& gameNo);

    static int parseMemberProfile(const std::string& reply, QString& nickname, QString& profileImage);

    // The cached pair of a member key; false when it is not cached.
    bool cachedProfile(const QString& key, QString* nickname, QString* profileImage) const;

private:
    WebapiUserinfo();
    ~WebapiUserinfo() = default;

    void storeProfile(const QString& key, const QString& nickname, const QString& profileImage);
    void forgetProfile(const QString& key);

    mutable QMutex m_cacheMutex;
    QMap<QString, QPair<QString, QString>> m_profileCache;
};

// "value"."member"."country_cd" of a successful sign-in reply; empty otherwise.
std::string getCountryCode(const std::string& reply);
