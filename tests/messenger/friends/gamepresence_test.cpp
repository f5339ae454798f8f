// A member's game reaches friends: the client reports the game to the platform, the platform's
// messenger service tells the member's own client through the server, and the expanded panel
// switches the presence to playing on the server (with the game) and back when it ends.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/friendlistmodel.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/profilewidget.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "widgetkit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using HV::MessengerUI::FriendListModel;
using HV::MessengerUI::HomeExpandWidget;
using HV::MessengerUI::HVMsgLibInterface;
using quarn::test::MessengerWorld;

namespace {

// The platform's answer ("result") to a game status posted with the fields the client sends.
QString postGameStatus(MessengerWorld& world, qint64 member, const QString& title, const QString& code,
                       const QString& status, qint64 tokenOf = 0)
{
    QUrlQuery form;
    const QList<QPair<QString, QString>> fields{{"user", QString::number(member)},
                                                {"server", "127.0.0.1"},
                                                {"game_title", title},
                                                {"game_no", code},
                                                {"game_status", status},
                                                {"access_token", QString::fromStdString(world.token(tokenOf ? tokenOf : member))},
                                                {"version", "1.0"}};
    for (const auto& field : fields)
        form.addQueryItem(field.first, QString::fromUtf8(QUrl::toPercentEncoding(field.second)));
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(world.platform().httpOrigin() + "/msg/v1.0/user/game"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    const std::unique_ptr<QNetworkReply> reply(network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return "no answer";
    return QJsonDocument::fromJson(reply->readAll()).object().value("result").toVariant().toString();
}

const HV::MessengerUI::FriendRow* rowOf(const FriendListModel& list, const std::string& id)
{
    const auto* friends = list.category("FRIENDS");
    if (!friends)
        return nullptr;
    for (const auto& row : friends->rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

TEST(GamePresenceTest, FriendSeesTheMemberPlayingThenThePresenceBefore)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(801, "Demo Player");
    world.addMember(802, "Rook");
    world.addFriendship(801, 802);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface rook{nullptr, nullptr};
    FriendListModel rooksList(&rook);
    rook.Connect(world.host(), MessengerWorld::jid(802), world.token(802));
    HVMsgLibInterface own{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &own);
    QSignalSpy signedIn(&own, &HVMsgLibInterface::signal_OnConnect);
    own.Connect(world.host(), MessengerWorld::jid(801), world.token(801));

    const std::string me = MessengerWorld::jid(801);
    const auto seen = [&](int presence) {
        const auto* row = rowOf(rooksList, me);
        return row && row->presence == presence;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(rooksList, me) != nullptr; }, 15000));
    // Rook's row comes from Rook's own roster: the member may not be signed in yet, and a
    // presence asked before the sign-in is not sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn.count() > 0; }, 15000));
    own.RequestChangeMyPresence(HV::Messenger::PRESENCE_BUSY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen(HV::Messenger::PRESENCE_BUSY); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->presenceText() == "Busy"; }, 10000));

    // An end with no game started leaves the presence alone.
    QSignalSpy notices(&own, &HVMsgLibInterface::signal_OnSysMsgChangeGamePresence);
    ASSERT_EQ(postGameStatus(world, 801, "Ironvigil & Co", "8", "0"), "0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count() == 1; }, 10000)) << "the payload reaches the member";
    EXPECT_EQ(panel.profileWidget()->presenceText(), "Busy");

    ASSERT_EQ(postGameStatus(world, 801, "Ironvigil & Co", "8", "1"), "0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen(HV::Messenger::PRESENCE_PLAYING); }, 10000))
        << "the friend sees the member playing";
    const auto* row = rowOf(rooksList, me);
    EXPECT_EQ(row->gameTitle, "Ironvigil & Co");
    EXPECT_EQ(row->gameCode, "8");
    EXPECT_EQ(row->gameStatus, "1");
    EXPECT_EQ(panel.profileWidget()->presenceText(), "Playing");

    ASSERT_EQ(postGameStatus(world, 801, "Ironvigil & Co", "8", "0"), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen(HV::Messenger::PRESENCE_BUSY); }, 10000))
        << "the presence from before the game";
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->presenceText() == "Busy"; }, 10000));
}

TEST(GamePresenceTest, PlatformRefusesAnotherMembersOrAMalformedGameStatus)
{
    MessengerWorld world;
    world.addMember(811, "Demo Player");
    world.addMember(812, "Rook");
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    const struct
    {
        const char* name;
        qint64 tokenOf;
        const char* title;
        const char* status;
        const char* result;
    } cases[] = {
        {"playing", 811, "Ironvigil", "1", "0"},
        {"another member's token", 812, "Ironvigil", "1", "401"},
        {"unknown status", 811, "Ironvigil", "7", "400"},
        {"title too long", 811, nullptr, "1", "400"},
    };
    for (const auto& c : cases) {
        const QString title = c.title ? QString(c.title) : QString(300, 'x');
        EXPECT_EQ(postGameStatus(world, 811, title, "8", c.status, c.tokenOf), c.result) << c.name;
    }
}

} // namespace
