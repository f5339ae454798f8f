#include "voicewizardspeaker.h"
#include "audiomixer.h"
#include "voiceclient.h"
#include "voicedialogkit.h"

#include "messenger/core/qlocalconfig.h"
#include "messenger/core/qsoundmanager.h"
#include "platform/voicelib/voicemoduleloader.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

using namespace VoiceDialogKit;

VoiceWizardSpeaker::VoiceWizardSpeaker(QDialog* owner, QStackedWidget* parent, VoiceClient* client)
    : QWidget(parent)
    , m_owner(owner)
    , m_client(client)
{
    buildControls();
    loadDevices();
}

VoiceWizardSpeaker::~VoiceWizardSpeaker()
{
    stopTest();
}

void VoiceWizardSpeaker::buildControls()
{
    m_devices = new QComboBox(this);
    styleDeviceBox(m_devices);
    m_devices->setGeometry(20, 100, 220, 30);
    m_change = makeChangeButton(this, tr("Change"));
    m_change->move(248, 101);
    connect(m_change, &QPushButton::clicked, this, &VoiceWizardSpeaker::slot_Change);
    m_test = new QPushButton(tr("Speaker Test"), this);
    m_test->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #C3CBD5; background: #FFFFFF; color: #444444; }"));
    m_test->setCursor(Qt::PointingHandCursor);
    m_test->setGeometry(20, 140, 120, 28);
    connect(m_test, &QPushButton::clicked, this, &VoiceWizardSpeaker::slot_SpeakerTest);
    m_master = makeSlider(this, 100, "volume");
    m_master->setPageStep(10);
    m_master->move(120, 184);
    connect(m_master, &QSlider::valueChanged, this, &VoiceWizardSpeaker::OnChangedSliderMaster);
    m_wave = makeSlider(this, 100, "volume");
    m_wave->setPageStep(10);
    m_wave->move(120, 214);
    connect(m_wave, &QSlider::valueChanged, this, &VoiceWizardSpeaker::OnChangedSliderWave);
}

void VoiceWizardSpeaker::loadDevices()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    const HV::Voice::DeviceList outputs = m_client ? m_client->lib().GetOutputDevices() : HV::Voice::DeviceList();
    m_hasDevice = fillDevices(m_devices, outputs, voice.outputDevice);
    for (QWidget* control : std::initializer_list<QWidget*>{m_devices, m_master, m_wave, m_change, m_test})
        control->setEnabled(m_hasDevice);
    if (!m_hasDevice)
        return;
    m_master->setValue(AudioMixer::Instance().GetSpeakerMasterVolume(m_devices->currentText().toStdWString()));
    m_wave->setValue(int(m_client->lib().GetSpekerVolume()));
}

void VoiceWizardSpeaker::OnChangedSliderMaster()
{
    const std::wstring device = currentOutput(m_client);
    if (!device.empty())
        AudioMixer::Instance().SetSpeakerMasterVolume(device, m_master->value());
}

void VoiceWizardSpeaker::OnChangedSliderWave()
{
    const std::wstring device = currentOutput(m_client);
    if (device.empty())
        return;
    m_client->SetSpeakerVolume(unsigned(m_wave->value()));
    AudioMixer::Instance().SetSpeakerVolume(device, m_wave->value());
}

void VoiceWizardSpeaker::slot_Change()
{
    if (!m_client || !m_hasDevice)
        return;
    const std::wstring chosen = m_devices->currentText().toStdWString();
    VoiceClient* client = m_client;
    if (!changeDevice(m_owner, chosen, currentOutput(m_client),
                      [client](const std::wstring& name) { return client->lib().ChangeOutputDevice(name); },
                      " - voice ChangeOutputDevice failed. Error = "))
        return;
    m_master->setValue(AudioMixer::Instance().GetSpeakerMasterVolume(chosen));
    m_wave->setValue(int(m_client->lib().GetSpekerVolume()));
}

void VoiceWizardSpeaker::slot_SpeakerTest()
{
    if (m_playing) {
        stopTest();
        return;
    }
    const QString path = getSoundDirPath() + QStringLiteral("soundtest.wav");
    HV::Voice::VoiceModule* const module = QFile::exists(path) ? HV::Voice::VoiceModuleLoader::module() : nullptr;
    m_sound = module ? module->loopSound(path) : nullptr;
    if (!m_sound)
        return;
    m_playing = true;
    m_test->setText(tr("Cancel"));
}

void VoiceWizardSpeaker::stopTest()
{
    m_sound.reset();
    m_playing = false;
    if (m_test)
        m_test->setText(tr("Speaker Test"));
}

void VoiceWizardSpeaker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor light(0x99, 0x99, 0x99);
    const QColor grey(0x66, 0x66, 0x66);
    paintNote(&painter, QRect(20, 8, width() - 40, 20), tr("Speakers, headsets and other audio output device selection."),
              light);
    paintNote(&painter, QRect(20, 28, width() - 40, 40),
              tr("Click the Speaker Test button, volume control and speakers, whether work, listen to the sound."), light);
    paintHead(&painter, 20, 74, tr("SPEAKERS"));
    paintNote(&painter, QRect(20, 182, 96, 20), tr("Master volume"), grey);
    paintNote(&painter, QRect(20, 212, 96, 20), tr("Wave volume"), grey);
    paintChecklist(&painter, QRect(20, 244, width() - 40, height() - 254), tr("Speaker Setting Check list"),
                   {tr("Please ensure connected to the PC speakers Headsets."),
                    tr("Please check whether the volume is low or muted state."),
                    tr("If more than one speaker system, re-select the speackers of headset you're using 'the speaker "
                       "device select'.")});
}
