#include "platform/audio/soundeffects.h"

#include "tempenv.h"

#include <QResource>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using quarn::audio::SoundEffects;

TEST(SoundEffectsTest, EveryEffectIsReleasedOnceItHasPlayedOrFailed)
{
    ASSERT_TRUE(QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc"));
    SoundEffects& effects = SoundEffects::instance();
    const int before = effects.activeCount();
    QSignalSpy started(&effects, &SoundEffects::started);
    QSignalSpy released(&effects, &SoundEffects::released);

    effects.play(":/MIRT/resource/sound/button_normal_click.wav", 0.5);
    effects.play(":/MIRT/resource/sound/button_normal_click.wav", 0.5);  // overlapping plays
    effects.play(":/MIRT/resource/sound/no_such_sound.wav", 0.5);
    effects.play("/no/such/file.wav", 0.5);
    EXPECT_EQ(started.count(), 4) << "play returns at once, one effect per call";

    EXPECT_TRUE(QTest::qWaitFor([&] { return effects.activeCount() == before; }, 20000));
    EXPECT_EQ(released.count(), 4);
}

TEST(SoundEffectsTest, AnEffectEndsWithItsParent)
{
    SoundEffects& effects = SoundEffects::instance();
    const int before = effects.activeCount();
    {
        QObject parent;
        effects.play(":/MIRT/resource/sound/popup_normal.wav", 0.5, &parent);
        EXPECT_EQ(effects.activeCount(), before + 1);
    }
    EXPECT_EQ(effects.activeCount(), before);
}

} // namespace

namespace {

TEST(SoundEffectsTest, AFloodOfRequestsHoldsOnlyAFewEffects)
{
    using quarn::audio::SoundEffects;
    SoundEffects& effects = SoundEffects::instance();
    ASSERT_TRUE(QTest::qWaitFor([&] { return effects.activeCount() == 0; }, 20000));
    QSignalSpy released(&effects, &SoundEffects::released);
    QObject parent;
    for (int i = 0; i < 2000; ++i)
        effects.play(":/MIRT/resource/sound/popup_normal.wav", 0.5, &parent);
    EXPECT_LE(effects.activeCount(), 3) << "one sound asked for 2,000 times";
    for (int i = 0; i < 100; ++i)
        effects.play(QString(":/MIRT/resource/sound/no_such_sound_%1.wav").arg(i), 0.5, &parent);
    EXPECT_LE(effects.activeCount(), 16) << "a hundred different sounds";
    EXPECT_GE(released.count(), 2100 - 16) << "what is dropped is released at once";
}

} // namespace
