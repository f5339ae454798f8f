// The exported facade and the mediator's services, without a messenger server.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/messengersettings.h"
#include "messenger/core/profileimgcache.h"
#include "messenger/core/timer.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/friends/homeminwidget.h"
#include "messenger/widgets/popupmanager.h"
#include "messengertestenv.h"

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using HV::MessengerUI::HVMessenger;
using HV::MessengerUI::IMediator;

namespace {

class FacadeTest : public ::testing::Test
{
protected:
    IMediator* mediator() { return messenger->mediator(); }

    quarn::test::MessengerTestEnv env;
    std::unique_ptr<HVMessenger> messenger = std::make_unique<HVMessenger>();
    QWidget minParent;
    QWidget expandParent;
};

TEST_F(FacadeTest, PanelsComeAndGoWithTheirParents)
{
    QSize small(74, 400), large(240, 600);
    messenger->SetParentWidgetReSize(small, large);  // no panels yet: nothing happens
    EXPECT_EQ(mediator()->minWidget(), nullptr);

    expandParent.show();
    messenger->SetParentWidget(&minParent, &expandParent);
    auto* firstExpand = mediator()->expandWidget();
    ASSERT_NE(firstExpand, nullptr);
    EXPECT_EQ(getMessengerContext()->homeWidget, firstExpand);
    EXPECT_TRUE(mediator()->minWidget()->isHidden()) << "its parent is hidden";
    EXPECT_FALSE(firstExpand->isHidden());

    messenger->SetParentWidget(&minParent, &expandParent);
    EXPECT_NE(mediator()->expandWidget(), nullptr);
    EXPECT_EQ(getMessengerContext()->homeWidget, mediator()->expandWidget());
    messenger->SetParentWidgetReSize(small, large);
    EXPECT_EQ(mediator()->minWidget()->size(), small);
    EXPECT_EQ(mediator()->expandWidget()->size(), large);

    auto* bridge = messenger->GetHVMsgLibInterface();
    messenger->End();
    EXPECT_EQ(mediator()->expandWidget(), nullptr);
    EXPECT_EQ(getMessengerContext()->homeWidget, nullptr) << "a gone panel leaves no pointer behind";
    EXPECT_EQ(messenger->GetHVMsgLibInterface(), bridge) << "the same bridge for the facade's life";
}

TEST_F(FacadeTest, ShortMessagesNeedTheExpandedPanel)
{
    std::list<HV::Messenger::ShortMsgInfo> list{{"F1", "hello"}};
    messenger->SetShortMsg(list);  // no panel: nothing kept, nothing touched
    std::list<HV::Messenger::ShortMsgInfo> out{{"x", "y"}};
    messenger->GetShortMsg(out);
    EXPECT_EQ(out.size(), 1u);

    messenger->SetParentWidget(&minParent, &expandParent);
    messenger->SetShortMsg(list);
    messenger->GetShortMsg(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front().value, "hello");
    messenger->GetShortMsg(mediator()->expandWidget()->shortMsgList);  // its own list: unchanged
    EXPECT_EQ(mediator()->expandWidget()->shortMsgList.size(), 1u);
}

TEST_F(FacadeTest, PanelPinRules)
{
    std::vector<bool> notified;
    messenger->NotifyPanelFixed = [&notified](bool fixed) { notified.push_back(fixed); };
    const struct
    {
        const char* name;
        bool fixed;
        bool lock;
        std::vector<bool> notified;
        bool panelFixed;
    } steps[] = {
        {"menu opens", true, false, {true}, true},
        {"menu closes", false, false, {true, false}, false},
        {"user pins", true, true, {true, false, true}, true},
        {"menu opens while pinned", true, false, {true, false, true}, true},
        {"menu closes while pinned", false, false, {true, false, true}, true},
        {"user unpins", false, true, {true, false, true, false}, false},
        {"user pins again", true, true, {true, false, true, false, true}, true},
    };
    for (const auto& s : steps) {
        mediator()->setPanelFixed(s.fixed, s.lock);
        EXPECT_EQ(notified, s.notified) << s.name;
        EXPECT_EQ(mediator()->isPanelFixed(), s.panelFixed) << s.name;
    }
    messenger->End();
    EXPECT_EQ(notified.back(), false) << "End releases a fixed panel";
    EXPECT_FALSE(mediator()->isPanelFixed());
}

TEST_F(FacadeTest, ForwardingReachesTheHostOrIsDropped)
{
    std::string pushed;
    long long requestTime = 0;
    bool accepted = false;
    std::map<int, HV::MessengerUI::GameInfo*> games;
    messenger->SetParentWidget(&minParent, &expandParent);

    mediator()->pushData("dropped", 7);  // no callback: logged and dropped
    messenger->pushData = [&pushed](const char* text, int length) { pushed.assign(text, length); };
    messenger->RequestSubscript = [&](const char*, int, const char*, int, long long t) { requestTime = t; };
    messenger->RequestSubscriptAck = [&](const char*, int, bool a) { accepted = a; };
    // As the client's host does: each answer is records of its own making, the asker's to free.
    messenger->RequestGameInfo = [](std::map<int, HV::MessengerUI::GameInfo*>* map) {
        (*map)[7] = std::make_unique<HV::MessengerUI::GameInfo>(
                        HV::MessengerUI::GameInfo{7, "http://img.example/7.png", 24}).release();
    };

    auto* expand = mediator()->expandWidget();
    const std::string notice = R"({"launcher":{"sender_type":"admin","sender":"platform","type":"command"}})";
    expand->slot_OnSysMsgPushNotice(notice);
    EXPECT_EQ(pushed, notice) << "a server notice goes on byte for byte";

    auto* min = mediator()->minWidget();
    min->slot_OnFriendAddRequest("102@localhost", L"Bob", "1700000000123");
    EXPECT_EQ(requestTime, 1700000000LL) << "milliseconds become seconds";
    min->slot_OnFriendAddRequest("102@localhost", L"Bob", "1700000000");
    EXPECT_EQ(requestTime, 1700000000LL) << "seconds stay seconds";
    min->slot_OnFriendRemoved("102@localhost");
    EXPECT_FALSE(accepted);

    mediator()->requestGameInfo(&games);
    ASSERT_EQ(games.count(7), 1u);
    const std::unique_ptr<HV::MessengerUI::GameInfo> record(games[7]);
    EXPECT_STREQ(record->iconUrl, "http://img.example/7.png");

    QSignalSpy updates(mediator(), &IMediator::signal_updateGameInfo);
    messenger->ResponseUpdateGameInfo();
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(FacadeTest, RenewalRuleAndItsPeriod)
{
    const struct
    {
        int expireIn;
        int period;
    } periods[] = {{3599, 2159}, {100, 60}, {17, 10}, {1, 10}, {0, 10}, {-5, 10}};
    for (const auto& p : periods)
        EXPECT_EQ(IMediator::renewalPeriod(p.expireIn), p.period) << p.expireIn;

    SignInRecord record{"host", "101@localhost", "access", "refresh", 3599};
    ASSERT_TRUE(mediator()->applySignIn(record));
    messenger->RequestRenewToken = [](char*, char*, char*) {};
    mediator()->slot_RequestRenewToken();
    messenger->ResponseAuthToken(nullptr, nullptr, 3599, 0);  // null texts: refused, retried
    EXPECT_EQ(mediator()->signInRecord().accessToken, "access");
    EXPECT_EQ(mediator()->renewalTimer()->periodSeconds(), IMediator::kRetrySeconds);
    EXPECT_TRUE(mediator()->renewalTimer()->isActive());

    char access[] = "access-2";
    char refresh[] = "refresh-2";
    mediator()->slot_RequestRenewToken();
    messenger->ResponseAuthToken(access, refresh, 1800, 0);
    EXPECT_EQ(mediator()->signInRecord().accessToken, "access-2");
    EXPECT_EQ(mediator()->signInRecord().userId, "101@localhost") << "the user stays";
    EXPECT_EQ(mediator()->connectionState(), 0) << "a renewal never connects";
}

TEST_F(FacadeTest, ARenewalAnswerCountsOnlyForTheRequestAndTheMemberThatAskedIt)
{
    messenger->RequestRenewToken = [](char*, char*, char*) {};
    char access[] = "access-late";
    char refresh[] = "refresh-late";
    const struct
    {
        const char* name;
        std::function<void()> between;
        bool taken;
    } cases[] = {
        {"the answer to our request", [] {}, true},
        {"another member signed in meanwhile",
         [this] { mediator()->applySignIn({"host", "102@localhost", "access-102", "refresh-102", 3599}); }, false},
        {"the member signed out meanwhile", [this] { messenger->End(); }, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(mediator()->applySignIn({"host", "101@localhost", "access-101", "refresh-101", 3599})) << c.name;
        mediator()->slot_RequestRenewToken();
        const SignInRecord before = [&] {
            c.between();
            return mediator()->signInRecord();
        }();
        messenger->ResponseAuthToken(access, refresh, 1800, 0);
        EXPECT_EQ(mediator()->signInRecord().accessToken, c.taken ? "access-late" : before.accessToken) << c.name;
        EXPECT_EQ(mediator()->signInRecord().userId, before.userId) << c.name;
    }
    // Nobody asked: an answer out of the blue changes nothing, and neither does a second answer.
    ASSERT_TRUE(mediator()->applySignIn({"host", "101@localhost", "access-101", "refresh-101", 3599}));
    messenger->ResponseAuthToken(access, refresh, 1800, 0);
    EXPECT_EQ(mediator()->signInRecord().accessToken, "access-101");
    mediator()->slot_RequestRenewToken();
    messenger->ResponseAuthToken(access, refresh, 1800, 0);
    char other[] = "access-again";
    messenger->ResponseAuthToken(other, refresh, 1800, 0);
    EXPECT_EQ(mediator()->signInRecord().accessToken, "access-late");
}

TEST_F(FacadeTest, RenewalRequestCarriesTheSettingsPairAndTheRefreshToken)
{
    env.setSettings("appKey=deployment-key\nappSecret=deployment-secret\n");
    std::vector<std::string> asked;
    messenger->RequestRenewToken = [&asked](char* key, char* secret, char* refresh) {
        asked = {key, secret, refresh};
    };
    ASSERT_TRUE(mediator()->applySignIn({"host", "101@localhost", "access", "refresh-1", 3599}));
    mediator()->slot_RequestRenewToken();
    EXPECT_EQ(asked, (std::vector<std::string>{"deployment-key", "deployment-secret", "refresh-1"}));
}

TEST_F(FacadeTest, EndClosesPopupsAndForgetsTheSignIn)
{
    ASSERT_TRUE(mediator()->applySignIn({"host", "101@localhost", "access", "refresh", 3599}));
    auto* dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    PopUpManager::Instance()->addPopUp(dialog);
    dialog->show();
    QSignalSpy destroyed(dialog, &QObject::destroyed);
    messenger->End();
    EXPECT_EQ(PopUpManager::Instance()->count(), 0);
    EXPECT_TRUE(destroyed.wait(1000));
    EXPECT_TRUE(mediator()->signInRecord().accessToken.empty());
    EXPECT_TRUE(mediator()->signInRecord().refreshToken.empty());

    messenger->ResponseAuthToken(nullptr, nullptr, 0, 0);  // a late answer of the host
    EXPECT_FALSE(mediator()->renewalTimer()->isActive()) << "no renewals for a member who left";
    static_cast<HV::Messenger::CallBackHandler*>(messenger->GetHVMsgLibInterface())->OnDisconnect();
    EXPECT_EQ(mediator()->reconnectTimer(), nullptr) << "nobody to reconnect";
}

TEST_F(FacadeTest, TheMessengersEndSavesThePictureIndex)
{
    const QString index = env.folder() + "/data/cache/cache_profileimg.json";
    ProfileImgCache::Instance()->addImage("101@localhost", QUrl("http://img.example/p/u1.png?100"));
    EXPECT_FALSE(QFile::exists(index));
    messenger.reset();
    EXPECT_FALSE(ProfileImgCache::exists()) << "nothing is left for the static destructors";
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 128) << "the sealed header and the index";
}

TEST(FacadeWithoutPack, MessengerStaysOffAndTheClientGoesOn)
{
    quarn::test::MessengerTestEnv env(false);
    HVMessenger messenger;
    EXPECT_FALSE(messenger.mediator()->isAvailable());
    messenger.Start("101@localhost", "access", "refresh", 3599);
    EXPECT_EQ(messenger.mediator()->connectionState(), 0);
    EXPECT_NE(messenger.GetHVMsgLibInterface(), nullptr);
}

} // namespace
