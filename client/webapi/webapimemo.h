#pragma once

#include "client/core/csingleton.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>

// The notification settings that choose which memo kinds are asked for.
struct MemoKindSettings
{
    bool notiFollow = true;
    bool notiComment = true;
    bool notiFriendRequestIsAccepted = true;
    bool notiLike = true;
    bool notiSharePost = true;
    bool notiPostTag = true;
    bool notiReplyTag = true;
    bool notiUnreadMessage = false;
};

// The client's memo web API. Every request is synchronous on the calling thread and sends one
// form field, "value", holding the parameters as compact JSON. Operations copy the reply text
// (or the transport's error text) into their reply argument and return its code: -10 for a
// transport failure, -1 for an unreadable reply, else the server's code (0 success).
class WebapiMemo : public CSingleton<WebapiMemo>
{
    friend class CSingleton<WebapiMemo>;

public:
    static constexpr int kTimeoutMs = 5000;

    using SettingsProvider = std::function<MemoKindSettings()>;
    // The application hands over its notification settings, read afresh at every call.
    // Without one the settings' defaults apply.
    static void setSettingsProvider(SettingsProvider provider);

    QString getMemoFilter() const;
    QString getMemoTypes() const;
    static QString memoFilterFor(const MemoKindSettings& settings);
    static QString memoTypesFor(const MemoKindSettings& settings);

    int getMemoCount(quint64 targetMemberNo, const QString& kinds, std::string& reply);
    // An empty kinds text asks nothing: 0 with an empty reply.
    int getMemoList(quint64 targetMemberNo, const QString& kinds, qint64 startIndex, int rows, std::string& reply);
    int updateMemoRead(quint64 memoNo, std::string& reply);
    int updateMemoReadAll(quint64 targetMemberNo, const QString& kinds, std::string& reply);

    QString requestMemo(const QString& url, const QVariantMap& params, bool isGet);

    // Members in key order, compact. Texts become strings, integers and doubles numbers, a
    // string list an array of strings, a variant list an array of integers; other types are
    // left out.
    static QString variantMapToJson(const QVariantMap& params);
    // "1,,6" gives [1, 0, 6]: every part, empty ones included, as a base-10 integer.
    static QVariantList memoTypesArray(const QString& kinds);

private:
    WebapiMemo() = default;
    ~WebapiMemo() = default;

    int finish(const QString& replyText, std::string& reply) const;
};
