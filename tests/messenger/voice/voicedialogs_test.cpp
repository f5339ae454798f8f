// The voice button, the voice settings dialog and the audio wizard, on a voice client that is
// not connected (its memory device is its input and output).
#include "messengertestenv.h"
#include "voiceworld.h"
#include "messenger/widgets/imagepaths.h"

#include <QApplication>
#include <QPixmap>

#include "messenger/core/pakreader.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/voice/voicebutton.h"
#include "messenger/voice/voicesetting.h"
#include "messenger/voice/voicewizard.h"
#include "messenger/voice/voicewizardmic.h"
#include "messenger/voice/voicewizardsetting.h"
#include "messenger/voice/voicewizardspeaker.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/packresources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quarn::test;

namespace {

VoiceConfigInfo storedVoice()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    return voice;
}

void store(const VoiceConfigInfo& voice)
{
    QLocalConfig::Instance()->setVoiceConfig(voice, false);
}

class VoiceDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PakReader::Instance()->initFrom(env.folder() + "/resource.pak");
        PackResources::install();
        QLocalConfig::Instance()->loadVoiceConfig();
    }

    // Where a run keeps its pictures: QUARN_SCREENSHOT_DIR when set, else the test's own folder.
    QString shotPath(const QString& name)
    {
        const QString dir = qEnvironmentVariable("QUARN_SCREENSHOT_DIR", env.env().root());
        QDir().mkpath(dir);
        return dir + "/" + name;
    }

    MessengerTestEnv env;
    MumbleServer notStarted;
    VoiceMember member{notStarted, "alice"};
};

TEST_F(VoiceDialogs, ButtonStatesStyleAndBlink)
{
    VoiceButton button;
    EXPECT_TRUE(button.styleSheet().isEmpty()) << "no style before the first state";
    struct Case { int state; int expected; bool blinking; };
    for (const Case c : {Case{1, 1, true}, Case{3, 1, true}, Case{-1, 1, true}, Case{2, 2, false}, Case{0, 0, false}}) {
        button.SetVoiceState(c.state);
        EXPECT_EQ(button.GetVoiceState(), c.expected) << c.state;
        EXPECT_EQ(button.isBlinking(), c.blinking) << c.state;
    }
    button.SetVoiceState(1);
    const QString off = button.styleSheet();
    EXPECT_TRUE(off.contains("btn_voicechat_nor_off.png"));
    button.slot_OnTimeout();
    button.slot_OnTimeout();
    EXPECT_TRUE(button.styleSheet().contains("btn_voicechat_nor_on.png")) << "the blink alternates";
    button.SetVoiceState(2);
    EXPECT_TRUE(button.styleSheet().contains("btn_voicechat_02_nor.png"));
    button.slot_OnTimeout();
    EXPECT_TRUE(button.styleSheet().contains("btn_voicechat_02_nor.png")) << "a late tick changed a non-blinking state";
}

// What OK stores, and what the close button leaves alone.
TEST_F(VoiceDialogs, SettingsSaveRules)
{
    VoiceConfigInfo voice;
    voice.inputDevice = "a microphone that is gone";
    voice.transmitType = 0;
    store(voice);

    VoiceSetting dialog(nullptr, &member.client);
    EXPECT_EQ(dialog.inputDevices()->currentText(), QString::fromStdWString(HV::Voice::MemoryAudio::DeviceName()))
        << "a stored device that is gone selects the first";
    EXPECT_TRUE(dialog.levelTimerRunning());
    EXPECT_TRUE(dialog.notUsedBox()->isChecked());
    EXPECT_FALSE(dialog.keyField()->isEnabled());

    dialog.usedBox()->setChecked(true);
    EXPECT_FALSE(dialog.notUsedBox()->isChecked()) << "the two boxes act as one radio pair";
    EXPECT_TRUE(dialog.keyField()->isEnabled());
    QTest::keyPress(dialog.keyField(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(dialog.keyField()->text(), "Alt");
    dialog.micVolume()->setValue(64);
    EXPECT_EQ(member.client.GetMicVolume(), 64u) << "the slider acts on the library at once";

    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), 1);
    const VoiceConfigInfo saved = storedVoice();
    EXPECT_FALSE(saved.firstConfig);
    EXPECT_EQ(saved.transmitType, 1);
    EXPECT_EQ(saved.pttKey, "Alt");
    EXPECT_EQ(saved.pttFirstVk, 164);
    EXPECT_EQ(saved.pttSecondVk, 0);
    EXPECT_EQ(saved.inputVolume, 64);

    VoiceSetting again(nullptr, &member.client);
    again.micVolume()->setValue(12);
    again.usedBox()->setChecked(false);
    again.closeButton()->click();
    EXPECT_EQ(again.result(), 0);
    EXPECT_EQ(member.client.GetMicVolume(), 12u);
    EXPECT_EQ(storedVoice().inputVolume, 64) << "the close button stored the slider";
    EXPECT_EQ(storedVoice().transmitType, 1);
}

TEST_F(VoiceDialogs, OkWithoutInputDeviceKeepsPushToTalk)
{
    VoiceConfigInfo voice;
    voice.transmitType = 1;
    voice.pttKey = "Ctrl+Alt";
    voice.pttFirstVk = 162;
    voice.pttSecondVk = 164;
    store(voice);

    VoiceSetting dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.inputDevices()->currentText(), "No Device");
    EXPECT_FALSE(dialog.inputDevices()->isEnabled());
    EXPECT_FALSE(dialog.levelTimerRunning());
    dialog.okButton()->click();
    const VoiceConfigInfo saved = storedVoice();
    EXPECT_EQ(saved.transmitType, 1);
    EXPECT_EQ(saved.pttKey, "Ctrl+Alt");
    EXPECT_EQ(saved.pttFirstVk, 162);
    EXPECT_EQ(saved.pttSecondVk, 164);
}

TEST_F(VoiceDialogs, KeyRecording)
{
    VoiceSetting dialog(nullptr, &member.client);
    dialog.usedBox()->setChecked(true);
    QLineEdit* field = dialog.keyField();
    struct Press { Qt::Key key; Qt::KeyboardModifiers held; };
    struct Case { std::vector<Press> presses; QString text; int first; int second; };
    const Case cases[] = {
        {{{Qt::Key_Alt, Qt::NoModifier}}, "Alt", 164, 0},
        {{{Qt::Key_Shift, Qt::NoModifier}}, "Shift", 160, 0},
        {{{Qt::Key_Control, Qt::NoModifier}, {Qt::Key_Alt, Qt::ControlModifier}}, "Ctrl+Alt", 162, 164},
        {{{Qt::Key_F5, Qt::NoModifier}}, "F5", 0, 0},
        {{{Qt::Key_Control, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier}}, "Ctrl+A", 162, 0},
    };
    for (const Case& c : cases) {
        for (const Press& p : c.presses)
            QTest::keyPress(field, p.key, p.held);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(dialog.editedFirstKey(), c.first) << c.text.toStdString();
        EXPECT_EQ(dialog.editedSecondKey(), c.second) << c.text.toStdString();
    }
    // Qt counts a pressed modifier among the held ones; a third keeps the last pair.
    QTest::keyPress(field, Qt::Key_Control, Qt::NoModifier);
    QTest::keyPress(field, Qt::Key_Alt, Qt::ControlModifier);
    QTest::keyPress(field, Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(field->text(), "Ctrl+Alt");
}

TEST_F(VoiceDialogs, WizardAcceptsOnlyOk)
{
    struct Case { const char* how; int result; };
    for (const Case c : {Case{"ok", 1}, Case{"cancel", 0}, Case{"close", 0}, Case{"escape", 0}}) {
        VoiceWizard wizard;
        QTimer::singleShot(50, &wizard, [&] {
            const std::string how = c.how;
            if (how == "ok")
                wizard.okButton()->click();
            else if (how == "cancel")
                wizard.cancelButton()->click();
            else if (how == "close")
                wizard.closeButton()->click();
            else
                QTest::keyClick(&wizard, Qt::Key_Escape);
        });
        EXPECT_EQ(wizard.exec(), c.result) << c.how;
    }
}

TEST_F(VoiceDialogs, TheWizardsCloseShowsItsCrossAtItsOwnSize)
{
    const QSize cross = QPixmap(getBtnImagePath() + "btn_popup_close_nor.png").size();
    VoiceWizard wizard;
    wizard.show();
    QApplication::processEvents();
    // What the button draws on the colour of its corner.
    const QImage image = wizard.closeButton()->grab().toImage();
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != image.pixelColor(0, 0))
                drawn |= QRect(x, y, 1, 1);
    EXPECT_LE(drawn.width(), cross.width() + 1);
    EXPECT_LE(drawn.height(), cross.height() + 1);
}

TEST_F(VoiceDialogs, WizardExitStoresDevicesAndVolumesCloseStoresNothing)
{
    VoiceConfigInfo voice;
    voice.transmitType = 1;
    voice.pttKey = "Shift";
    voice.pttFirstVk = 160;
    store(voice);
    {
        VoiceWizardSetting settings(nullptr, &member.client);
        settings.micPage()->volumeSlider()->setValue(41);
        settings.speakerPage()->waveSlider()->setValue(77);
        settings.closeButton()->click();
        EXPECT_EQ(settings.result(), 0);
        EXPECT_TRUE(storedVoice().firstConfig);
        EXPECT_EQ(member.client.GetSpeakerVolume(), 77u) << "the page acts on the library at once";
    }
    VoiceWizardSetting settings(nullptr, &member.client);
    EXPECT_EQ(settings.pages()->currentIndex(), 0);
    QTest::mousePress(settings.tabs()->button(1), Qt::LeftButton);
    EXPECT_EQ(settings.pages()->currentIndex(), 1);
    EXPECT_EQ(settings.micPage()->volumeSlider()->value(), 41) << "the page reads the library's volume";
    settings.micPage()->volumeSlider()->setValue(55);
    ASSERT_TRUE(settings.micPage()->hasDevice()) << settings.micPage()->deviceBox()->currentText().toStdString();
    settings.exitButton()->click();
    EXPECT_EQ(settings.result(), 1);
    const VoiceConfigInfo saved = storedVoice();
    EXPECT_FALSE(saved.firstConfig);
    EXPECT_EQ(saved.inputVolume, 55);
    EXPECT_EQ(saved.outputVolume, 77);
    EXPECT_EQ(saved.inputDevice, QString::fromStdWString(HV::Voice::MemoryAudio::DeviceName()));
    EXPECT_EQ(saved.transmitType, 1) << "the wizard does not touch push-to-talk";
    EXPECT_EQ(saved.pttKey, "Shift");
}

TEST_F(VoiceDialogs, PagesWithoutDevicesAreDisabled)
{
    VoiceWizardSetting settings(nullptr, nullptr);
    EXPECT_EQ(settings.micPage()->deviceBox()->currentText(), "No Device");
    EXPECT_FALSE(settings.micPage()->levelGauge()->isEnabled());
    EXPECT_FALSE(settings.micPage()->levelTimerRunning());
    EXPECT_FALSE(settings.speakerPage()->testButton()->isEnabled());
    settings.speakerPage()->slot_SpeakerTest();
    EXPECT_FALSE(settings.speakerPage()->isPlaying());
}

TEST_F(VoiceDialogs, RenderedDialogs)
{
    const ShotTranslation language;
    VoiceSetting dialog(nullptr, &member.client);
    dialog.show();
    VoiceWizard wizard;
    wizard.show();
    VoiceWizardSetting settings(nullptr, &member.client);
    settings.show();
    QTest::qWait(50);
    EXPECT_TRUE(dialog.grab().save(shotPath("voice_settings.png")));
    EXPECT_TRUE(wizard.grab().save(shotPath("audio_wizard.png")));
    EXPECT_TRUE(settings.grab().save(shotPath("audio_settings_speaker.png")));
    settings.tabs()->button(1)->setChecked(true);
    QTest::mousePress(settings.tabs()->button(1), Qt::LeftButton);
    EXPECT_TRUE(settings.grab().save(shotPath("audio_settings_microphone.png")));
    EXPECT_EQ(dialog.size(), QSize(422, 485));
    EXPECT_EQ(settings.size(), QSize(422, 582));
}

} // namespace
