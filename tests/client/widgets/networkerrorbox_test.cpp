#include "client/widgets/networkerrorbox.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/audio/soundeffects.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(NetworkErrorBox, IsAWarningWithOneAccentedOkButton)
{
    QZupopupBox::TestScript script;
    QZupopupBox::TestScript::push(1);
    EXPECT_EQ(showNetworkErrorBox(nullptr), 1);
    const auto shown = QZupopupBox::TestScript::shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Network Error");
    EXPECT_EQ(shown[0].message, "Failed to connect. Check the network connection.");
    EXPECT_TRUE(shown[0].warning);
    ASSERT_EQ(shown[0].buttons.size(), 1);
    EXPECT_EQ(shown[0].buttons[0].id, 1);
    EXPECT_EQ(shown[0].buttons[0].text, "Ok");
    EXPECT_TRUE(shown[0].buttons[0].accent);
    // The warning sound is released once it has played; nothing may outlive the test.
    EXPECT_TRUE(QTest::qWaitFor([] { return quarn::audio::SoundEffects::instance().activeCount() == 0; }, 5000));
}

TEST(NetworkErrorBox, AfterARefusedCertificateSaysTheServerCouldNotBeVerified)
{
    QZupopupBox::TestScript script;
    QZupopupBox::TestScript::push(1);
    EXPECT_EQ(showNetworkErrorBox(nullptr, true), 1);
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].title, "Network Error");
    EXPECT_EQ(QZupopupBox::TestScript::shown()[0].message, "The server could not be verified.");
    EXPECT_TRUE(QTest::qWaitFor([] { return quarn::audio::SoundEffects::instance().activeCount() == 0; }, 5000));
}
