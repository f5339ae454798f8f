#include "voicewizardmic.h"
#include "audiomixer.h"
#include "voiceclient.h"
#include "voicedialogkit.h"

#include "messenger/core/qlocalconfig.h"

#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimerEvent>

using namespace VoiceDialogKit;

VoiceWizardMic::VoiceWizardMic(QDialog* owner, QStackedWidget* parent, VoiceClient* client)
    : QWidget(parent)
    , m_owner(owner)
    , m_client(client)
{
    m_devices = new QComboBox(this);
    m_devices->setFixedSize(220, 30);
    styleDeviceBox(m_devices);
    m_devices->setGeometry(20, 100, 220, 30);
    m_change = makeChangeButton(this, tr("Change"));
    m_change->move(248, 101);
    connect(m_change, &QPushButton::clicked, this, &VoiceWizardMic::slot_Change);
    m_volume = makeSlider(this, 100, "volume");
    m_volume->move(120, 150);
    connect(m_volume, &QSlider::valueChanged, this, &VoiceWizardMic::OnChangedSliderMic);
    m_gauge = makeSlider(this, 32767, "gage");
    m_gauge->move(120, 180);
    m_gauge->setEnabled(false);
    loadDevices();
}

VoiceWizardMic::~VoiceWizardMic()
{
    if (m_levelTimer)
        killTimer(m_levelTimer);
}

void VoiceWizardMic::loadDevices()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    const HV::Voice::DeviceList inputs = m_client ? m_client->lib().GetInputDevices() : HV::Voice::DeviceList();
    m_hasDevice = fillDevices(m_devices, inputs, voice.inputDevice);
    for (QWidget* control : std::initializer_list<QWidget*>{m_devices, m_change, m_volume, m_gauge})
        control->setEnabled(m_hasDevice);
    if (!m_hasDevice) {
        if (m_levelTimer)
            killTimer(m_levelTimer);
        m_levelTimer = 0;
        return;
    }
    if (!m_levelTimer)
        m_levelTimer = startTimer(kLevelMs);
    m_volume->setValue(int(m_client->lib().GetMicVolume()));
    AudioMixer::Instance().SetMicVolume(m_devices->currentText().toStdWString(), m_volume->value());
}

void VoiceWizardMic::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_levelTimer && m_client)
        m_gauge->setValue(int(m_client->lib().GetInputLevel()));
    else
        QWidget::timerEvent(event);
}

void VoiceWizardMic::OnChangedSliderMic()
{
    const std::wstring device = currentInput(m_client);
    if (device.empty())
        return;
    m_client->lib().SetMicVolume(unsigned(m_volume->value()));
    AudioMixer::Instance().SetMicVolume(device, m_volume->value());
}

void VoiceWizardMic::slot_Change()
{
    if (!m_client || !m_hasDevice)
        return;
    const std::wstring chosen = m_devices->currentText().toStdWString();
    VoiceClient* client = m_client;
    if (changeDevice(m_owner, chosen, currentInput(m_client),
                     [client](const std::wstring& name) { return client->lib().ChangeInputDevice(name); },
                     " - voice ChangeInputDevice failed. Error = "))
        m_volume->setValue(AudioMixer::Instance().GetMicVolume(chosen));
}

void VoiceWizardMic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor light(0x99, 0x99, 0x99);
    const QColor grey(0x66, 0x66, 0x66);
    paintNote(&painter, QRect(20, 8, width() - 40, 36),
              tr("Select microphones and toher audio input device for using Voice chat."), light);
    paintNote(&painter, QRect(20, 44, width() - 40, 20), tr("To ensure good sound volume or input device status."), light);
    paintHead(&painter, 20, 74, tr("MICROPHONE"));
    paintNote(&painter, QRect(20, 148, 96, 20), tr("Master volume"), grey);
    paintNote(&painter, QRect(20, 178, 96, 20), tr("Gage"), grey);
    paintChecklist(&painter, QRect(20, 214, width() - 40, height() - 224), tr("Microphone Setting Check list"),
                   {tr("If more than one microphone device, select the microphone above the device the "
                       "'microphone unit Select'."),
                    tr("Please check whether the volume is low or muted state."),
                    tr("Please ensure that microphone deivce is connected.")});
}
