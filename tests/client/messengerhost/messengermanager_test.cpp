// The messenger host's own rules: the game list it hands the messenger, bounded token copies.
#include "client/records/gamedata.h"
#include "client/records/gameimageinfo.h"
#include "client/messengerhost/messengermanager.h"

#include "messenger/core/gameinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using HV::MessengerUI::GameInfo;
using HV::MessengerUI::MessengerManager;

namespace {

QJsonObject image(const QString& type, const QString& url)
{
    return QJsonObject{{"image_type", type}, {"url", url}};
}

std::unique_ptr<HvType_Game::GameData> game(int number, const QJsonArray& images)
{
    auto data = std::make_unique<HvType_Game::GameData>();
    const QJsonObject value{{"game_no", number}, {"game_name", "Game"}, {"images", images}};
    data->parseGameInfo(QString::fromUtf8(QJsonDocument(QJsonObject{{"result", 0}, {"value", value}}).toJson()));
    return data;
}

} // namespace

TEST(MessengerManagerRules, GameIconsTakeTheFirstExactWebIconThatFits)
{
    const QString tooLong = "https://cdn.example/" + QString(240, 'a');
    auto two = game(11, {image("GAME_LOGO", "logo"), image("GAME_WEB_ICON", "first"), image("GAME_WEB_ICON", "second")});
    auto lower = game(12, {image("game_web_icon", "lower")});
    auto empty = game(13, {image("GAME_WEB_ICON", "")});
    auto known = game(14, {image("GAME_WEB_ICON", "new")});
    auto longAddress = game(15, {image("GAME_WEB_ICON", tooLong)});
    const QMap<QString, HvType_Game::GameData*> games{{"11", two.get()},         {"12", lower.get()},
                                                      {"13", empty.get()},       {"14", known.get()},
                                                      {"15", longAddress.get()}};
    std::map<int, GameInfo*> out;
    auto kept = std::make_unique<GameInfo>();
    kept->gameNo = 14;
    out[14] = kept.get();

    MessengerManager::fillGameInfo(games, out);

    ASSERT_EQ(out.size(), 2u) << "11 and the game already known";
    EXPECT_STREQ(out.at(11)->iconUrl, "first");
    EXPECT_EQ(out.at(11)->iconUrlLength, 5);
    EXPECT_EQ(out.at(14), kept.get()) << "an entry already present stays";
    EXPECT_EQ(out.count(15), 0u) << "an address that does not fit the record is left out, not cut";
    for (auto& entry : out) {
        if (entry.second != kept.get())
            delete entry.second;
    }
}

TEST(MessengerManagerRules, TokensAreCopiedWholeAndTerminatedOrNotAtAll)
{
    char buffer[1024];
    EXPECT_TRUE(MessengerManager::copyToken(QByteArray(1023, 't'), buffer, sizeof(buffer)));
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_FALSE(MessengerManager::copyToken(QByteArray(1024, 't'), buffer, sizeof(buffer)));
    EXPECT_EQ(buffer[0], '\0') << "a token too long for the buffer leaves it empty";
}
