// The push-to-talk key: the press and release rules, the whole X display watched through the
// input extension (keys made with XTest on a private Xvfb), and the focused windows' keys.
#include "messenger/chat/pushtotalkhook.h"
#include "messenger/chat/pushtotalkkeys.h"
#include "messenger/core/qlocalconfig.h"
#include "messengertestenv.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// After Qt: the X11 headers define words Qt uses as names.
#include "privatedisplay.h"

#include "privatedisplay.h"

#include <X11/keysym.h>
#undef None
#undef Bool
#undef Status

using namespace quarn::test;

namespace {

constexpr int kShift = 160;
constexpr int kControl = 162;
constexpr int kAlt = 164;

TEST(PushToTalkKeys, PressAndReleaseRules)
{
    struct Event { bool down; int code; };
    struct Case { const char* what; int first; int second; std::vector<Event> events; std::vector<bool> changes; };
    const Case cases[] = {
        {"not configured", 0, 0, {{true, kAlt}, {false, kAlt}}, {}},
        {"single key held once", kAlt, 0, {{true, kAlt}, {true, kAlt}, {false, kAlt}}, {true, false}},
        {"either side counts", kAlt, 0, {{true, kAlt + 1}, {false, kAlt + 1}}, {true, false}},
        {"another key does nothing", kAlt, 0, {{true, 'x'}, {false, 'x'}}, {}},
        {"any release ends it", kAlt, 0, {{true, kAlt}, {true, 'x'}, {false, 'x'}, {true, kAlt}}, {true, false, true}},
        {"letter alone is not the pair", kControl, 'a', {{true, 'a'}, {false, 'a'}}, {}},
        {"pair in order", kControl, 'a', {{true, kControl}, {true, 'A'}, {false, kControl}}, {true, false}},
        {"pair in the other order", kControl, 'a', {{true, 'a'}, {true, kControl}}, {}},
        {"two modifiers", kControl, kShift, {{true, kControl}, {true, kShift}, {false, kShift}}, {true, false}},
    };
    for (const Case& c : cases) {
        PushToTalkKeys keys;
        keys.configure(c.first, c.second);
        std::vector<bool> changes;
        for (const Event& e : c.events)
            if (const auto change = e.down ? keys.keyDown(e.code) : keys.keyUp(e.code))
                changes.push_back(*change);
        EXPECT_EQ(changes, c.changes) << c.what;
    }
}

void storePushToTalk(int type, int first, int second)
{
    VoiceConfigInfo voice;
    voice.transmitType = type;
    voice.pttKey = "key";
    voice.pttFirstVk = first;
    voice.pttSecondVk = second;
    QLocalConfig::Instance()->setVoiceConfig(voice, false);
}

using quarn::test::PrivateDisplay;

class PushToTalkHookTest : public ::testing::Test
{
protected:
    void SetUp() override { PushToTalkHook::Instance()->setWholeDisplayAllowed(true); }
    void TearDown() override
    {
        storePushToTalk(0, 0, 0);
        PushToTalkHook::Instance()->Reset({});
    }
    void reset()
    {
        PushToTalkHook::Instance()->Reset([this](bool on) { states.push_back(on); });
    }
    bool waitFor(size_t count) { return QTest::qWaitFor([&] { return states.size() >= count; }, 3000); }

    // Outlives the watch, which TearDown drops before the server goes.
    PrivateDisplay display;
    MessengerTestEnv env;
    std::vector<bool> states;
};

TEST_F(PushToTalkHookTest, DefaultSettingsWatchNothing)
{
    reset();
    EXPECT_EQ(PushToTalkHook::Instance()->source(), PushToTalkHook::NoWatch) << "transmit type 0 installed a watch";
}

TEST_F(PushToTalkHookTest, WholeDisplayKeysReachTheCallbackWhicheverWindowHasTheFocus)
{
    if (!display.start())
        GTEST_SKIP() << "no Xvfb with the input extension here";
    env.env().setEnv("DISPLAY", display.name());

    storePushToTalk(1, kAlt, 0);
    reset();
    ASSERT_EQ(PushToTalkHook::Instance()->source(), PushToTalkHook::WholeDisplay);
    display.key(XK_Alt_L, true);
    ASSERT_TRUE(waitFor(1));
    display.key(XK_Alt_L, false);
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // A pair: the letter alone does nothing, after Control it opens the microphone.
    storePushToTalk(1, kControl, 'a');
    reset();
    display.key(XK_a, true);
    display.key(XK_a, false);
    QTest::qWait(300);
    EXPECT_EQ(states.size(), 2u) << "the letter alone counted";
    display.key(XK_Control_L, true);
    display.key(XK_a, true);
    ASSERT_TRUE(waitFor(3));
    display.key(XK_a, false);
    display.key(XK_Control_L, false);
    ASSERT_TRUE(waitFor(4));
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PushToTalkHookTest, WithoutADisplayTheFocusedWindowsKeysCount)
{
    env.env().setEnv("DISPLAY", "");
    storePushToTalk(1, kShift, 0);
    reset();
    ASSERT_EQ(PushToTalkHook::Instance()->source(), PushToTalkHook::FocusedWindows);
    QWidget window;
    window.show();
    QTest::keyPress(&window, Qt::Key_Shift);
    QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(&window, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

} // namespace
