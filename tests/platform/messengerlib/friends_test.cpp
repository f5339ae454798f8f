// Friends, presence, stored lists, blocking, last activity and search against the real server.
#include "messengertestbase.h"

#include "platform/messengerlib/gamefriendrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

#include <QTest>

using namespace quarn::test;
using namespace HV::Messenger;

namespace {

class MessengerFriends : public MessengerTestBase
{
};

TEST_F(MessengerFriends, RequestAcceptPresenceAndRemove)
{
    auto alice = signIn(110);
    auto bob = signIn(111);
    const size_t bobMark = bob->mark();
    // The greeting could name anyone: the request shows the requester's own card.
    alice->client().RequestAddFriend(jid(111), L"Member 111's best friend");
    EXPECT_EQ(alice->waitFor("OnFriendAddRequestResult"), "OnFriendAddRequestResult 1 " + jid(111) + " 0");
    EXPECT_EQ(bob->waitFor("OnFriendAddRequest ", 5000, bobMark), "OnFriendAddRequest " + jid(110) + " Member 110");
    // Nothing is accepted by itself: until Bob answers, nobody is a friend.
    QTest::qWait(300);
    EXPECT_TRUE(bob->client().GetFriends().empty());
    EXPECT_TRUE(alice->client().GetFriends().empty());
    EXPECT_EQ(alice->client().GetNotFriends()[jid(111)].relation, RELATION_REQUEST_SENT);

    bob->client().ResponseAddFriend(true, jid(110));
    EXPECT_FALSE(alice->waitFor("OnFriendAdded " + jid(111)).empty());
    EXPECT_FALSE(bob->waitFor("OnFriendAdded " + jid(110)).empty());
    const FriendMap aliceFriends = alice->client().GetFriends();
    ASSERT_EQ(aliceFriends.count(jid(111)), 1u);
    EXPECT_EQ(aliceFriends.at(jid(111)).relation, RELATION_FRIEND);
    EXPECT_EQ(narrow(aliceFriends.at(jid(111)).nickName), "Member 111");
    EXPECT_EQ(aliceFriends.at(jid(111)).profileImageUrl, "http://img.example/111.png");
    EXPECT_EQ(bob->client().GetFriends().at(jid(110)).relation, RELATION_FRIEND);

    const struct
    {
        PresenceStateType set;
        int seen;
    } presences[] = {{PRESENCE_AWAY, 2}, {PRESENCE_BUSY, 3}, {PRESENCE_ONLINE, 0}};
    for (const auto& p : presences) {
        const size_t from = alice->mark();
        const size_t bobFrom = bob->mark();
        bob->client().RequestChangeMyPresence(p.set);
        EXPECT_EQ(bob->waitFor("OnMyPresence", 5000, bobFrom), "OnMyPresence " + jid(111) + " " + std::to_string(p.set));
        EXPECT_EQ(alice->waitFor("OnFriendPresence " + jid(111) + " " + std::to_string(p.seen), 5000, from),
                  "OnFriendPresence " + jid(111) + " " + std::to_string(p.seen));
        EXPECT_EQ(alice->client().GetFriendData()->at(jid(111)).presence, p.seen);
    }

    const size_t bobBefore = bob->mark();
    alice->client().RequestRemoveFriend(jid(111));
    EXPECT_EQ(alice->waitFor("OnFirnedDeleteRequestResult"), "OnFirnedDeleteRequestResult 1 " + jid(111));
    EXPECT_FALSE(alice->waitFor("OnFriendRemoved " + jid(111)).empty());
    EXPECT_FALSE(bob->waitFor("OnFriendRemoved " + jid(110), 5000, bobBefore).empty());
    EXPECT_TRUE(alice->client().GetFriends().empty());
    EXPECT_TRUE(bob->client().GetFriends().empty());
    EXPECT_TRUE(alice->allOnOwnThread() && bob->allOnOwnThread());
}

TEST_F(MessengerFriends, FriendGoingOfflineIsSeenAndFriendsSurviveReconnecting)
{
    auto alice = signIn(112);
    auto bob = signIn(113);
    befriend(*alice, 112, *bob, 113);
    const size_t from = alice->mark();
    bob.reset();
    EXPECT_FALSE(alice->waitFor("OnFriendPresence " + jid(113) + " 5", 5000, from).empty());

    auto again = signIn(112);
    EXPECT_EQ(again->lastFriendList.count(jid(113)), 1u);
    EXPECT_EQ(again->lastFriendList[jid(113)].relation, RELATION_FRIEND);
}

TEST_F(MessengerFriends, DecliningARequestMakesNoFriend)
{
    auto alice = signIn(114);
    auto bob = signIn(115);
    alice->client().RequestAddFriend(jid(115), L"hi");
    ASSERT_FALSE(bob->waitFor("OnFriendAddRequest").empty());
    bob->client().ResponseAddFriend(false, jid(114));
    EXPECT_EQ(bob->waitFor("OnFriendAddResponse"), "OnFriendAddResponse 1");
    QTest::qWait(500);
    EXPECT_FALSE(alice->saw("OnFriendAdded"));
    EXPECT_TRUE(alice->client().GetFriends().empty());
}

TEST_F(MessengerFriends, BadFriendRequestsFail)
{
    auto alice = signIn(116);
    for (const std::string& id : {std::string(), std::string("nobody"), jid(116)}) {
        const size_t from = alice->mark();
        alice->client().RequestAddFriend(id, L"hi");
        EXPECT_EQ(alice->waitFor("OnFriendAddRequestResult", 5000, from), "OnFriendAddRequestResult 0 " + id + " 400")
            << id;
    }
}

TEST_F(MessengerFriends, CategoriesGroupsAndShortMessagesSurviveReconnecting)
{
    {
        auto alice = signIn(117);
        auto bob = signIn(118);
        befriend(*alice, 117, *bob, 118);
        FriendGroupInfo order;
        order.id = jid(117);
        order.groups = {L"ZU_Friends_", L"Work", L"게임"};
        alice->client().RequestSetFriendCategoryList(order);
        EXPECT_EQ(alice->waitFor("OnSetFriendCategoryList"), "OnSetFriendCategoryList 1 " + jid(117));
        EXPECT_TRUE(alice->client().RequestUpdateFriendGroup(jid(118), {L"Work", L"ZU_Favorites_"}));
        EXPECT_FALSE(alice->waitFor("OnFriendUpdated " + jid(118)).empty());
        EXPECT_FALSE(alice->client().RequestUpdateFriendGroup("stranger@localhost", {L"Work"}));
        alice->client().RequestSetSortMsgList(jid(117), {{"F1", "Good game"}, {"F2", "<b>&amp;</b>"}});
        EXPECT_EQ(alice->waitFor("OnSetShortMsgList"), "OnSetShortMsgList 1");
    }
    auto alice = signIn(117);
    alice->client().RequestGetFriendCategoryList();
    EXPECT_EQ(alice->waitFor("OnGetFirendCategoryList"), "OnGetFirendCategoryList 1");
    ASSERT_EQ(alice->lastCategories.size(), 1u);
    EXPECT_EQ(alice->lastCategories.front().id, jid(117));
    EXPECT_EQ(alice->lastCategories.front().groups, (std::list<std::wstring>{L"ZU_Friends_", L"Work", L"게임"}));
    EXPECT_EQ(alice->lastFriendList[jid(118)].groups, (std::list<std::wstring>{L"Work", L"ZU_Favorites_"}));
    alice->client().RequestGetShortMsgList(jid(117));
    EXPECT_EQ(alice->waitFor("OnGetShortMsgList"), "OnGetShortMsgList 1");
    ASSERT_EQ(alice->lastShortMessages.size(), 2u);
    EXPECT_EQ(alice->lastShortMessages.back().key, "F2");
    EXPECT_EQ(alice->lastShortMessages.back().value, "<b>&amp;</b>");
}

TEST_F(MessengerFriends, BlockUnblockAndTheList)
{
    auto alice = signIn(119);
    alice->client().RequestAddBlockingUser(jid(120));
    EXPECT_EQ(alice->waitFor("OnAddBlockingUser"), "OnAddBlockingUser " + jid(120));
    alice->client().RequestAddBlockingUser(jid(121));
    EXPECT_FALSE(alice->waitFor("OnAddBlockingUser " + jid(121)).empty());
    alice->client().RequestBlockingListDetail();
    EXPECT_EQ(alice->waitFor("OnBlockingUserListDetail"), "OnBlockingUserListDetail 2");
    ASSERT_EQ(alice->lastBlocked.size(), 2u);
    EXPECT_EQ(alice->lastBlocked.front().id, "120");
    EXPECT_EQ(alice->lastBlocked.front().server, "localhost");
    EXPECT_EQ(narrow(alice->lastBlocked.front().nickName), "Member 120");

    // A blocked member's messages never arrive.
    auto blocked = signIn(120);
    blocked->client().SendMsg(blocked->client().StartChat(jid(119), CHAT_SESSION_SINGLE), L"let me in");
    QTest::qWait(300);
    EXPECT_FALSE(alice->saw("OnReceiveMessage"));

    alice->client().RequestRestoreBlockingUser(jid(120));
    EXPECT_EQ(alice->waitFor("OnRemoveBlockingUser"), "OnRemoveBlockingUser " + jid(120));
    size_t from = alice->mark();
    alice->client().RequestBlockingList();
    EXPECT_EQ(alice->waitFor("OnBlockingUserList", 5000, from), "OnBlockingUserList 1");
    alice->client().RequestRestoreAllBlockingUser();
    EXPECT_FALSE(alice->waitFor("OnRemoveAllBlockingUser").empty());
    from = alice->mark();
    alice->client().RequestBlockingListDetail();
    EXPECT_EQ(alice->waitFor("OnBlockingUserListDetail", 5000, from), "OnBlockingUserListDetail 0");
}

TEST_F(MessengerFriends, LastActivityOfAFriendWhoLeft)
{
    auto alice = signIn(122);
    {
        auto bob = signIn(123);
        befriend(*alice, 122, *bob, 123);
    }
    QTest::qWait(1100);
    alice->client().RequestLastActivity(jid(123));
    const std::string line = alice->waitFor("OnLastActivity");
    ASSERT_FALSE(line.empty());
    const long seconds = std::stol(line.substr(line.rfind(' ') + 1));
    EXPECT_GE(seconds, 1);
    EXPECT_LT(seconds, 30);
    EXPECT_EQ(alice->client().GetFriendData()->at(jid(123)).lastActivity, seconds);
}

TEST_F(MessengerFriends, SearchComesInPages)
{
    auto alice = signIn(124);
    const struct
    {
        std::string page;
        size_t count;
    } pages[] = {{"1", 10}, {"2", 2}, {"3", 0}};
    for (const auto& p : pages) {
        const size_t from = alice->mark();
        alice->client().RequestSearchUser("pagefinder", p.page, SEARCH_KEY_ALL);
        EXPECT_EQ(alice->waitFor("OnSearchResult", 5000, from),
                  "OnSearchResult 0 pagefinder " + p.page + " " + std::to_string(p.count));
    }
    alice->client().RequestSearchUser("pagefinder", "2", SEARCH_KEY_ALL);
    ASSERT_FALSE(alice->waitFor("OnSearchResult 0 pagefinder 2", 5000, alice->mark()).empty());
    EXPECT_EQ(alice->lastSearch.front().id, "410@localhost");
    EXPECT_EQ(narrow(alice->lastSearch.front().nickName), "Pagefinder 10");

    const size_t from = alice->mark();
    alice->client().RequestSearchUser("x", "1", SEARCH_KEY_ALL);
    EXPECT_EQ(alice->waitFor("OnSearchResult", 5000, from), "OnSearchResult 2 x 1 0");
}

TEST_F(MessengerFriends, UserInfoReadsTheMembersCard)
{
    auto alice = signIn(125);
    alice->client().RequestUserInfo(jid(126));
    EXPECT_EQ(alice->waitFor("OnUserInfo"), "OnUserInfo " + jid(126) + " Member 126 http://img.example/126.png");
}

} // namespace

namespace {

class MessengerFriendsAway : public MessengerTestBase
{
};

TEST_F(MessengerFriendsAway, ARequestMadeWhileAwayArrivesAtSignInAndOnlineFriendsShowOnline)
{
    {
        auto alice = signIn(127);
        alice->client().RequestAddFriend(jid(128), L"while you were out");
        ASSERT_FALSE(alice->waitFor("OnFriendAddRequestResult 1").empty());
    }
    auto bob = signIn(128);
    EXPECT_EQ(bob->waitFor("OnFriendAddRequest"), "OnFriendAddRequest " + jid(127) + " Member 127");
    const auto connect = std::find(bob->lines().begin(), bob->lines().end(), "OnConnect");
    const auto request = std::find_if(bob->lines().begin(), bob->lines().end(),
                                      [](const std::string& l) { return l.rfind("OnFriendAddRequest ", 0) == 0; });
    EXPECT_LT(connect, request);  // the core hears of the connection first

    auto alice = signIn(127);
    bob->client().ResponseAddFriend(true, jid(127));
    ASSERT_FALSE(alice->waitFor("OnFriendAdded " + jid(128)).empty());
    bob.reset();
    auto bobAgain = signIn(128);
    EXPECT_EQ(bobAgain->lastFriendList[jid(127)].presence, PRESENCE_ONLINE);
}

} // namespace

namespace {

class MessengerGameFriends : public MessengerTestBase
{
};

// Recommendations come from the platform's web service with the member's own token: members who
// own the game, never the asker.
TEST_F(MessengerGameFriends, RecommendationsAreTheOtherOwnersOfTheGame)
{
    world->platform().fixtures().updateState("purchases", [](const QJsonValue&) {
        return QJsonObject{{"140", QJsonArray{9001}}, {"141", QJsonArray{9001}}, {"142", QJsonArray{9001, 9002}},
                           {"143", QJsonArray{9002}}};
    });
    const QByteArray before = qgetenv("HVZU_ENV_FILE");
    const QString env = world->env().writeFile(
        "env-web.json", QJsonDocument(QJsonObject{{"fields", QJsonObject{{"messengerWeb", world->platform().httpsOrigin()}}}})
                            .toJson());
    qputenv("HVZU_ENV_FILE", env.toLocal8Bit());
    auto member = signIn(140);
    qputenv("HVZU_ENV_FILE", before);

    member->client().RequestGetGameFriendRecommend(jid(140), "9001");
    EXPECT_EQ(member->waitFor("OnGetGameFriendRecommend"), "OnGetGameFriendRecommend 1 9001 2");
    std::set<long long> owners;
    for (const GameFriendEntry& entry : member->lastGameFriends.friends)
        owners.insert(entry.memberNo());
    EXPECT_EQ(owners, (std::set<long long>{141, 142}));
    EXPECT_EQ(member->lastGameFriends.memberNo, 140);

    // A game number that is not a number asks nobody and fails.
    const size_t mark = member->mark();
    member->client().RequestGetGameFriendRecommend(jid(140), "9001&game_no=9002");
    EXPECT_EQ(member->waitFor("OnGetGameFriendRecommend", 5000, mark), "OnGetGameFriendRecommend 0 0 0");
}

TEST(GameFriendAnswer, IsReadWithinBounds)
{
    const struct
    {
        const char* name;
        QByteArray body;
        bool ok;
        size_t entries;
    } cases[] = {
        {"a refusal is a failure", R"({"result":"1","message":"no"})", false, 0},
        {"no result is a failure", R"({"value":{"list":[{"member_no":5}]}})", false, 0},
        {"not JSON is a failure", "<html>", false, 0},
        {"the asker and bad numbers are skipped",
         R"({"result":"0","value":{"list":[{"member_no":7},{"member_no":"8","nickname":"x"},{"member_no":0},{}]}})", true, 1},
        {"an empty list is an answer", R"({"result":0,"value":{"list":[]}})", true, 0},
        {"a member number beyond the integer is skipped",
         R"({"result":"0","value":{"list":[{"member_no":1.3e123},{"member_no":-1e300},{"member_no":12}]}})", true, 1},
        {"a result beyond the integer is no success", R"({"result":1e300,"value":{"list":[{"member_no":12}]}})",
         false, 0},
    };
    for (const auto& c : cases) {
        GameFriendInfo info;
        info.memberNo = 7;
        EXPECT_EQ(GameFriendRequest::parse(c.body, info), c.ok) << c.name;
        EXPECT_EQ(info.friends.size(), c.entries) << c.name;
    }
    QJsonArray many;
    for (int i = 1; i <= GameFriendRequest::kMaxEntries + 50; ++i)
        many.append(QJsonObject{{"member_no", 1000 + i}, {"nickname", QString(500, 'n')}});
    GameFriendInfo info;
    ASSERT_TRUE(GameFriendRequest::parse(
        QJsonDocument(QJsonObject{{"result", "0"}, {"value", QJsonObject{{"list", many}}}}).toJson(), info));
    EXPECT_EQ(int(info.friends.size()), GameFriendRequest::kMaxEntries);
    EXPECT_EQ(int(info.friends.front().nickName.size()), GameFriendRequest::kMaxNickname);
}

} // namespace

TEST(GameFriendRecordTest, EntriesHoldTheMemberNumberAsTwoHalvesThenTheNickname)
{
    const struct
    {
        const char* name;
        long long number;
        std::int32_t low, high;
    } cases[] = {
        {"a small number fills the low half", 901, 901, 0},
        {"a number past 32 bits carries into the high half", (1LL << 32) + 7, 7, 1},
        {"the low half's top bit stays the number's", 0xFFFFFFFFLL, -1, 0},
    };
    for (const auto& c : cases) {
        const GameFriendEntry entry{c.number, L"Zed"};
        EXPECT_EQ(entry.memberNoLow, c.low) << c.name;
        EXPECT_EQ(entry.memberNoHigh, c.high) << c.name;
        EXPECT_EQ(entry.memberNo(), c.number) << c.name;
    }
    GameFriendInfo source;
    source.friends = {{5, L"Ann"}};
    GameFriendInfo copy = source;
    copy.friends.front().nickName = L"Bob";
    EXPECT_EQ(source.friends.front().nickName, L"Ann") << "a copy is a record of its own";
    const GameFriendInfo empty;
    EXPECT_TRUE(GameFriendInfo(empty).friends.empty());
}

// A card request that fails (here: asked while the connection is down) keeps what the client
// knew of the friend instead of blanking the name and picture.
TEST_F(MessengerTestBase, AFailedCardRequestKeepsTheFriendsName)
{
    auto alice = signIn(156);
    auto bob = signIn(157);
    befriend(*alice, 156, *bob, 157);
    const auto named = [&] {
        const FriendMap* friends = alice->client().GetFriendData();
        const auto it = friends->find(jid(157));
        return it != friends->end() && it->second.nickName == L"Member 157";
    };
    const size_t asked = alice->mark();
    std::string id = jid(157);
    alice->client().RequestUserInfo(id);
    ASSERT_EQ(alice->waitFor("OnUserInfo " + jid(157), 5000, asked), "OnUserInfo " + jid(157) + " Member 157 http://img.example/157.png");
    ASSERT_TRUE(named());
    alice->client().Disconnect();
    const size_t failed = alice->mark();
    alice->client().RequestUserInfo(id);
    EXPECT_EQ(alice->waitFor("OnUserInfo " + jid(157), 5000, failed), "OnUserInfo " + jid(157) + " Member 157 http://img.example/157.png");
    EXPECT_TRUE(named()) << "the failed answer blanked the known name";
}
