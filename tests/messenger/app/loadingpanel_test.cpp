// What the expanded home panel shows while the messenger cannot reach its server: the server
// stops, the mediator tries again on its schedule, and after two rounds in vain the panel tells
// the member the messenger is under maintenance.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/timer.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/profilewidget.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/mycombobox.h"
#include "messengertestenv.h"
#include "messengerworld.h"
#include "testplatform/prosodyserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::HVMsgLibInterface;
using HV::MessengerUI::LoadingWidget;
using quarn::test::MessengerWorld;

namespace {

TEST(LoadingPanel, TwoRoundsWithoutTheServerShowMaintenance)
{
    MessengerWorld world;
    world.addMember(121, "Member 121");
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    quarn::test::MessengerTestEnv test;
    const QJsonObject fields{{"messengerHost", "127.0.0.1"}, {"messengerPort", int(world.port())}};
    test.env().setEnv("HVZU_ENV_FILE",
                      test.env().writeFile("env.json", QJsonDocument(QJsonObject{{"fields", fields}}).toJson()).toLocal8Bit());
    QWidget minParent;
    QWidget expandParent;
    HVMessenger messenger;
    messenger.SetParentWidget(&minParent, &expandParent);
    auto* mediator = messenger.mediator();
    mediator->seedReconnectWaits(5);
    auto* panel = mediator->expandWidget();
    LoadingWidget* indicator = panel->loadingIndicator();
    ASSERT_NE(indicator, nullptr);

    messenger.Start(MessengerWorld::jid(121), world.token(121), "refresh", 3599);
    EXPECT_FALSE(indicator->isHidden()) << "the start shows the indicator";
    EXPECT_EQ(indicator->text(), LoadingWidget::tr("Trying to online"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mediator->connectionState() == 2; }, 15000));
    EXPECT_TRUE(indicator->isHidden()) << "the connection takes it away";
    EXPECT_TRUE(panel->profileWidget()->presenceBox()->isEnabled());

    QSignalSpy losses(messenger.GetHVMsgLibInterface(), &HVMsgLibInterface::signal_OnDisConnect);
    world.prosody().stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() >= 2; }, 15000)) << "the loss, then the first attempt's";
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_EQ(indicator->text(), LoadingWidget::tr("Trying to online"));
    EXPECT_FALSE(panel->profileWidget()->presenceBox()->isEnabled());

    // Each tick of the schedule makes an attempt that fails at once, until the mediator gives up.
    for (int tick = 0; tick < 20 && mediator->reconnectTimer()->isActive(); ++tick) {
        const int before = losses.count();
        mediator->reconnectTimer()->slot_OnTimer();
        if (mediator->connectionState() == 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() > before; }, 15000)) << "tick " << tick;
        }
    }
    ASSERT_FALSE(mediator->reconnectTimer()->isActive()) << "the mediator never gave up";
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_EQ(indicator->text(), LoadingWidget::tr("Maintenance in Progress."));
    EXPECT_FALSE(panel->profileWidget()->presenceBox()->isEnabled());
    EXPECT_EQ(panel->profileWidget()->presenceState(), HV::Messenger::PRESENCE_OFFLINE);
}

} // namespace
