// The platform's web answers as the records read them: the member's record (nested and flat),
// a game's record with its catalogue and pictures, memos, posts, the member profile, a page
// of notices (memos) and the sign-in answers (result code, tokens, the row of a refusal).
#include "fuzzsupport.h"

#include "client/core/hvtypejson.h"
#include "client/records/gamedata.h"
#include "client/records/userinfo.h"
#include "client/webapi/loginfailure.h"
#include "client/webapi/memoinfo.h"
#include "client/webapi/memomaps.h"
#include "client/webapi/postinfo.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "client/webapi/webapiuserinfo.h"

#include <QJsonArray>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = fuzz::bytes(data, size);
    const std::string replyText = reply.toStdString();
    for (const bool flat : {false, true})
        HvType::UserInfo::create("US")->parseMemberInfo(replyText, flat);
    HvType_Game::GameData game;
    game.parseGameInfo(QString::fromUtf8(reply));
    QString nickname;
    QString picture;
    WebapiUserinfo::parseMemberProfile(replyText, nickname, picture);
    const QString replyString = QString::fromUtf8(reply);
    const int code = getResultCode(replyString);
    AuthToken token;
    parseTokenReply(replyString, token);
    LoginFailure::forReply(replyString, code, code % 2 == 0, QStringLiteral("member"));
    MemoMap notices;
    parseMemoList(notices, replyString);
    QJsonObject root;
    if (HvType::parseReplyObject(reply, &root)) {
        for (const QJsonValue& item : root.value("value").toArray()) {
            MemoInfo::fromJson(item.toObject());
            PostInfo::fromJson(item.toObject());
        }
    }
    return 0;
}
