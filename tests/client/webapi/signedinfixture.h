#pragma once

#include "webplatformfixture.h"

#include "client/webapi/webapicert.h"
#include "testplatform/tokenstore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The test platform with a small library: member 100001 owns games 11 (with grades, play log
// and cafe), 14 and 99 (99 is not in the catalogue, so the list leaves it out). The client
// holds a token the platform issued for that member, as after a sign-in.
class SignedInFixture : public WebPlatformFixture
{
protected:
    static constexpr qint64 kMember = 100001;

    void SetUp() override
    {
        WebPlatformFixture::SetUp();
        writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
            {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "KR",
             "birth_dt": 946684800000, "person_verify_yn": "Y", "parent_verify_yn": "N", "jid": "100001@talk",
             "games": [14, 11, 99],
             "play_logs": [{"game_no": 11, "play_time": 120, "last_play_date": 1600000000000},
                           {"game_no": 55, "play_time": 9, "last_play_date": 1}],
             "blocks": [{"game_no": 14, "block_status_cd": "RESTRICT_GAME"}]},
            {"user_id": "lee", "password": "pw", "member_no": 100002, "nickname": "Lee", "country_cd": "US"},
            {"user_id": "park", "password": "pw", "member_no": 100003, "nickname": "", "country_cd": "US"}]})")
                                          .object());
        writeFixture("games.json", QJsonDocument::fromJson(R"({"games": [
            {"game_no": 11, "game_name": "beta", "site_url": "http://site/11", "cafe_url": "http://cafe/11",
             "grade": [{"rating": 15}, {"rating": "18"}], "live_version": 4,
             "timeline": [{"post_no": 7}], "banners": [{"url": "b"}]},
            {"game_no": 14, "game_name": "Alpha", "grade": [{"rating": "x"}], "live_version": 2},
            {"game_no": 8, "game_name": "Free", "free": true}]})")
                                       .object());
        signIn(kMember);
    }

    // Installs a token of the platform for the member the way a sign-in reply does.
    void signIn(qint64 memberNo)
    {
        const auto issued = testplatform::TokenStore(platform->fixtures()).issue(memberNo, "launcher", 3600);
        const QJsonObject value{{"access_token", issued.accessToken},
                                {"refresh_token", issued.refreshToken},
                                {"expire_in", issued.expireIn}};
        const QJsonObject reply{{"result", "0"}, {"value", value}};
        WebapiCert::Instance().onLoginRes(QString::fromUtf8(QJsonDocument(reply).toJson()));
        ASSERT_EQ(WebapiCert::Instance().getAccessToken(), issued.accessToken);
    }

    // The last request the platform recorded on a channel.
    testplatform::RecordedRequest last(const QString& channel) const
    {
        const auto records = platform->recorder().records(channel);
        return records.isEmpty() ? testplatform::RecordedRequest() : records.last();
    }

    // A form field of the body or a query item.
    static QString field(const testplatform::RecordedRequest& request, const QString& name)
    {
        return request.form.contains(name) ? request.form.value(name) : request.query.value(name);
    }

    // The platform answers the next `times` requests of the path (every one with 0) with this
    // JSON. Each path takes one such answer per test.
    void answer(const QString& path, const QJsonObject& json, int times = 0)
    {
        QJsonObject canned{{"json", json}};
        if (times > 0)
            canned.insert("times", times);
        QJsonObject answers = platform->fixtures().state("answers").toObject();
        answers.insert(path, canned);
        platform->fixtures().setState("answers", answers);
    }
};
