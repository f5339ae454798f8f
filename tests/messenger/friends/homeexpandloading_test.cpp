// The expanded home panel while the messenger connects, and the member's own card: the loading
// indicator over the friend list with the mediator's three states, the presence locked
// meanwhile, and the band refreshed by the answer to the member's own card only.
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/mycombobox.h"
#include "friendsworld.h"
#include "messengerworld.h"
#include "shottranslation.h"
#include "widgetkit.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using HV::MessengerUI::HomeExpandWidget;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::LoadingWidget;
using quarn::test::MessengerWorld;

namespace {

// The panel's pictures, drawn in the translation QUARN_SCREENSHOT_QM names, into the folder
// QUARN_SCREENSHOT_DIR names.
class Shots
{
public:
    void add(QWidget& panel) { m_pictures.push_back(panel.grab()); }
    // The pictures side by side, as one.
    void save(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
        if (folder.isEmpty() || m_pictures.empty())
            return;
        const int gap = 12;
        const QPixmap& first = m_pictures.front();
        QPixmap all(int(m_pictures.size()) * (first.width() + gap) - gap, first.height());
        all.fill(QColor("#1E2128"));
        QPainter painter(&all);
        for (size_t i = 0; i < m_pictures.size(); ++i)
            painter.drawPixmap(int(i) * (first.width() + gap), 0, m_pictures[i]);
        painter.end();
        const QString lang = qEnvironmentVariable("QUARN_SCREENSHOT_LANG", "en");
        EXPECT_TRUE(all.save(QDir(folder).filePath(name + "-" + lang + ".png")));
    }

private:
    quarn::test::ShotTranslation m_translation;
    std::vector<QPixmap> m_pictures;
};

// Each state of the mediator shows its text over the friend list, below the band, with the
// presence locked at offline; the connection takes the indicator away and frees the presence.
TEST(HomeExpandLoading, TheIndicatorShowsEachStateAndGoesOnConnect)
{
    quarn::test::WidgetKitEnv kit;
    Shots shots;
    HVMsgLibInterface bridge{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &bridge);
    panel.profileWidget()->SetNickName("Demo Player");
    panel.resize(240, 520);
    panel.show();
    LoadingWidget* indicator = panel.loadingIndicator();
    ASSERT_NE(indicator, nullptr) << "the panel makes no loading indicator";
    EXPECT_TRUE(indicator->isHidden()) << "hidden until the mediator asks";
    EXPECT_EQ(indicator->parentWidget(), &panel);
    EXPECT_EQ(indicator->geometry(), QRect(0, 89, 240, 520 - 89));

    struct Row { int state; const char* text; };
    for (const Row& row : {Row{0, "Trying to online"}, Row{2, "loading."}, Row{1, "Maintenance in Progress."}}) {
        panel.profileWidget()->SetPresence(HV::Messenger::PRESENCE_ONLINE);
        panel.ShowLoading(true, row.state);
        EXPECT_TRUE(indicator->isVisible()) << row.text;
        EXPECT_EQ(indicator->text(), LoadingWidget::tr(row.text)) << row.text;
        EXPECT_FALSE(panel.profileWidget()->presenceBox()->isEnabled()) << row.text;
        EXPECT_EQ(panel.profileWidget()->presenceState(), HV::Messenger::PRESENCE_OFFLINE) << row.text;
        const QWidget* middle = panel.childAt(120, 300);
        EXPECT_TRUE(middle == indicator || indicator->isAncestorOf(middle)) << "over the friend list: " << row.text;
        EXPECT_FALSE(indicator->isAncestorOf(panel.childAt(120, 40))) << "the band stays in sight: " << row.text;
        QTest::qWait(50);
        shots.add(panel);
    }
    panel.ShowLoading(false, 0);
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_TRUE(panel.profileWidget()->presenceBox()->isEnabled());
    panel.profileWidget()->SetPresence(HV::Messenger::PRESENCE_ONLINE);
    QTest::qWait(50);
    shots.add(panel);

    panel.resize(240, 600);
    EXPECT_EQ(indicator->geometry(), QRect(0, 89, 240, 600 - 89)) << "it follows the panel's size";
    shots.save("messenger-loading");
}

// The answer to the member's own card refreshes a band that went stale; the answer about a
// friend leaves it as it was.
TEST(HomeExpandLoading, OnlyTheMembersOwnCardRefreshesTheBand)
{
    quarn::test::WidgetKitEnv kit;
    MessengerWorld world;
    world.addMember(411, "Demo Player");
    world.addMember(412, "Rook");
    world.addFriendship(411, 412);
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::pointClientsAt(world);
    HVMsgLibInterface own{nullptr, nullptr};
    HomeExpandWidget panel(nullptr, &own);
    own.Connect(world.host(), MessengerWorld::jid(411), world.token(411));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->nickName() == "Demo Player"; }, 15000))
        << panel.profileWidget()->nickName().toStdString();
    panel.profileWidget()->SetNickName("Stale name");

    std::vector<std::string> answered;
    QObject::connect(&own, &HVMsgLibInterface::signal_OnUserInfo, &panel,
                     [&answered](const std::string& id, const std::wstring&, const std::string&) { answered.push_back(id); });
    std::string friendId = MessengerWorld::jid(412);
    own.RequestUserInfo(friendId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answered.empty(); }, 10000)) << "no answer about the friend";
    ASSERT_EQ(answered.front(), friendId);
    EXPECT_EQ(panel.profileWidget()->nickName(), "Stale name") << "a friend's card reached the band";

    std::string ownId = MessengerWorld::jid(411);
    own.RequestUserInfo(ownId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.profileWidget()->nickName() == "Demo Player"; }, 10000))
        << panel.profileWidget()->nickName().toStdString();
}

} // namespace
