#include "voicesetting.h"
#include "audiomixer.h"
#include "voiceclient.h"
#include "voicedialogkit.h"
#include "voicewizard.h"
#include "voicewizardsetting.h"

#include "messenger/core/helpers.h"
#include "messenger/core/qlocalconfig.h"
#include "messenger/widgets/css.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/windowplacement.h"

#include <QCheckBox>
#include <QDebug>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimerEvent>

using HV::MessengerUI::CSS;
using namespace VoiceDialogKit;

namespace {

constexpr int kUnknownKey = 0x01FFFFFF;

QCheckBox* makeRadio(QWidget* parent, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setStyleSheet(CSS::Instance()->getCheckBoxStyle("voice_mute"));
    return box;
}

} // namespace

VoiceSetting::VoiceSetting(QWidget* parent, VoiceClient* client)
    : ShadowWidget(1, parent, kShadow, kShadow, kShadow, kShadow, 14, QColor(0, 0, 0, 160), 0)
    , m_client(client)
{
    resize(422, 485);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMoveRect(QRect(0, 0, 409, 56));
    setFont(messengerFont());
    buildControls();
    placeControls();
    load();
}

VoiceSetting::~VoiceSetting()
{
    if (m_levelTimer)
        killTimer(m_levelTimer);
}

void VoiceSetting::buildControls()
{
    m_close = makeCloseButton(this);
    connect(m_close, &QPushButton::clicked, this, &VoiceSetting::slot_close);

    m_inputDevices = new MyComboBox(this);
    styleDeviceBox(m_inputDevices);
    m_inputDevices->setFixedSize(270, 28);
    m_change = makeChangeButton(this, tr("change"));
    connect(m_change, &QPushButton::clicked, this, &VoiceSetting::slot_OnChangeInputDevice);

    m_micVolume = makeSlider(this, 100, "volume");
    connect(m_micVolume, &QSlider::valueChanged, this, &VoiceSetting::slot_changeInputVolume);
    m_level = new QProgressBar(this);
    m_level->setOrientation(Qt::Horizontal);
    m_level->setRange(0, 32767);
    m_level->setTextVisible(false);
    m_level->setFixedSize(80, 12);
    m_level->setValue(0);
    m_level->setStyleSheet(CSS::Instance()->getProgressBarStyle("vol_pro"));
    m_speakerVolume = makeSlider(this, 100, "volume");
    connect(m_speakerVolume, &QSlider::valueChanged, this, &VoiceSetting::slot_changeOutputVolume);

    m_notUsed = makeRadio(this, tr("not used"));
    connect(m_notUsed, &QCheckBox::stateChanged, this, &VoiceSetting::slot_OnChangeMuteNotUsed);
    m_used = makeRadio(this, tr("used"));
    connect(m_used, &QCheckBox::stateChanged, this, &VoiceSetting::slot_OnChangeMuteUsed);
    m_keyField = new QLineEdit(this);
    m_keyField->setFixedSize(94, 24);
    m_keyField->setStyleSheet(CSS::Instance()->getLineEditStyle("mute_key"));
    m_keyField->setLocale(QLocale(QLocale::English));
    m_keyField->installEventFilter(this);

    m_wizard = new QPushButton(tr("START AUDIO WIZARD"), this);
    m_wizard->setStyleSheet(CSS::Instance()->getPushButtonStyle("audio_wizard"));
    m_wizard->setCursor(Qt::PointingHandCursor);
    connect(m_wizard, &QPushButton::clicked, this, &VoiceSetting::slot_wizard);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKbutton"));
    m_ok->setFixedSize(80, 32);
    m_ok->setStyleSheet(CSS::Instance()->getPushButtonStyle("common_ok"));
    m_ok->setCursor(Qt::PointingHandCursor);
    connect(m_ok, &QPushButton::clicked, this, &VoiceSetting::slot_close);
}

// Positions in the dialog; the painted labels of paintContent sit just above each control.
void VoiceSetting::placeControls()
{
    const int x = kShadow + 20;
    m_close->move(width() - kShadow - 16 - m_close->width(), kShadow + 16);
    m_inputDevices->move(x, kShadow + 110);
    m_change->move(x + m_inputDevices->width() + 8, kShadow + 110);
    m_micVolume->move(x, kShadow + 170);
    m_level->move(x + 216, kShadow + 171);
    m_speakerVolume->move(x, kShadow + 218);
    m_notUsed->move(x, kShadow + 276);
    m_used->move(x + 110, kShadow + 276);
    m_keyField->move(x + 216, kShadow + 273);
    m_wizard->setFixedSize(m_wizard->fontMetrics().horizontalAdvance(m_wizard->text()) + 40, 30);
    m_wizard->move(x, kShadow + 372);
    m_ok->move((width() - m_ok->width()) / 2, height() - kShadow - 24 - m_ok->height());
}

void VoiceSetting::resizeContent(const QRect&)
{
    if (m_ok)
        placeControls();
}

void VoiceSetting::paintContent(QPainter* painter, const QRect& r)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font());
    paintTitle(painter, r, tr("VOICE CHAT SETTINGS"), 50);
    const QColor grey(0x66, 0x66, 0x66);
    paintHead(painter, 20, 64, tr("VOICE"));
    paintNote(painter, QRect(20, 86, 370, 18), tr("Recording (audio input) device"), grey);
    paintNote(painter, QRect(20, 144, 370, 18), tr("Microphone volume"), grey);
    paintNote(painter, QRect(20, 192, 370, 18), tr("Speaker volume"), grey);
    paintHead(painter, 20, 244, tr("MICROPHONE MUTE FEATURE USE"));
    paintHead(painter, 20, 310, tr("SPEAKER PERSONNEL LIMITED"));
    paintNote(painter, QRect(20, 332, 370, 32), tr("Speaking personnel will be limited to a maximum of 12 people."), grey);
}

void VoiceSetting::setInputControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_inputDevices, m_micVolume, m_notUsed, m_used, m_keyField})
        control->setEnabled(enabled);
}

void VoiceSetting::load()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    const HV::Voice::DeviceList inputs = m_client ? m_client->GetInputDevices() : HV::Voice::DeviceList();
    m_hasInput = fillDevices(m_inputDevices, inputs, voice.inputDevice);
    setInputControlsEnabled(m_hasInput);
    if (m_hasInput) {
        if (!m_levelTimer)
            m_levelTimer = startTimer(kLevelMs);
        m_micVolume->setValue(int(m_client->GetMicVolume()));
        const bool pushToTalk = voice.transmitType == 1;
        m_used->setChecked(pushToTalk);
        m_notUsed->setChecked(!pushToTalk);
        m_keyField->setEnabled(pushToTalk);
        m_savedFirst = m_editedFirst = voice.pttFirstVk;
        m_savedSecond = m_editedSecond = voice.pttSecondVk;
        m_keyField->setText(voice.pttKey);
    } else if (m_levelTimer) {
        killTimer(m_levelTimer);
        m_levelTimer = 0;
    }
    const bool hasOutput = m_client && m_client->lib().GetOutputDevices().GetCount() > 0;
    m_speakerVolume->setEnabled(hasOutput);
    if (hasOutput)
        m_speakerVolume->setValue(int(m_client->GetSpeakerVolume()));
}

// The choices become the stored settings. Without an input device the push-to-talk controls
// were never loaded, so the stored transmit type and key stay as they are.
void VoiceSetting::save()
{
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    voice.firstConfig = false;
    voice.inputDevice = QString::fromStdWString(currentInput(m_client));
    voice.outputDevice = QString::fromStdWString(currentOutput(m_client));
    voice.inputVolume = m_micVolume->value();
    voice.outputVolume = m_speakerVolume->value();
    if (m_hasInput) {
        voice.transmitType = m_notUsed->isChecked() ? 0 : 1;
        voice.pttKey = m_keyField->text();
        voice.pttFirstVk = m_editedFirst;
        voice.pttSecondVk = m_editedSecond;
        m_savedFirst = m_editedFirst;
        m_savedSecond = m_editedSecond;
    }
    QLocalConfig::Instance()->setVoiceConfig(voice, true);
}

void VoiceSetting::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_levelTimer && m_client)
        m_level->setValue(int(m_client->lib().GetInputLevel()));
    else
        ShadowWidget::timerEvent(event);
}

void VoiceSetting::slot_OnChangeInputDevice()
{
    if (!m_client || !m_hasInput)
        return;
    const std::wstring chosen = m_inputDevices->currentText().toStdWString();
    VoiceClient* client = m_client;
    if (!changeDevice(this, chosen, currentInput(m_client),
                      [client](const std::wstring& name) { return client->lib().ChangeInputDevice(name); },
                      " - voice ChangeInputDevice failed. Error = "))
        return;
    save();
    m_micVolume->setValue(AudioMixer::Instance().GetMicVolume(chosen));
}

void VoiceSetting::slot_close()
{
    if (sender() && sender()->objectName() == QLatin1String("OKbutton")) {
        save();
        done(1);
        return;
    }
    done(0);
}

void VoiceSetting::slot_wizard()
{
    VoiceWizard wizard(nullptr);
    applyStaysOnTopHint(this, &wizard);
    if (wizard.exec() != 1)
        return;
    VoiceWizardSetting settings(nullptr, m_client);
    applyStaysOnTopHint(this, &settings);
    if (settings.exec() == 1)
        load();
}

void VoiceSetting::slot_changeInputVolume()
{
    const std::wstring device = currentInput(m_client);
    if (device.empty())
        return;
    m_client->lib().SetMicVolume(unsigned(m_micVolume->value()));
    AudioMixer::Instance().SetMicVolume(device, m_micVolume->value());
}

void VoiceSetting::slot_changeOutputVolume()
{
    const std::wstring device = currentOutput(m_client);
    if (device.empty())
        return;
    m_client->SetSpeakerVolume(unsigned(m_speakerVolume->value()));
    AudioMixer::Instance().SetSpeakerVolume(device, m_speakerVolume->value());
}

void VoiceSetting::slot_OnChangeMuteNotUsed(int state)
{
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    m_used->setChecked(state == Qt::Unchecked);
    m_keyField->setEnabled(state == Qt::Unchecked);
}

void VoiceSetting::slot_OnChangeMuteUsed(int state)
{
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    m_notUsed->setChecked(state == Qt::Unchecked);
    m_keyField->setEnabled(state == Qt::Checked);
}

bool VoiceSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_keyField || event->type() != QEvent::KeyPress)
        return ShadowWidget::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    if (press->key() != kUnknownKey)
        recordKey(press);
    return true;
}

// The key the field shows is the push-to-talk key: a modifier, two modifiers together, a
// modifier with a letter or digit, or a key of its own.
void VoiceSetting::recordKey(const QKeyEvent* press)
{
    static ModifierKeyInfo lastModifier;
    static QString lastPairText;
    m_keyField->clear();
    const int held = countModifierKeys(press);
    if (held == 1) {
        lastModifier = keyEventToVirtualKey(press);
        if (lastModifier.valid) {
            m_keyField->setText(lastModifier.text);
            m_editedFirst = lastModifier.virtualKey;
            m_editedSecond = 0;
            return;
        }
    } else if (held == 2) {
        const ShortcutInfo pair = makeShortcutText(press, lastModifier.modifier, lastModifier.text);
        lastPairText = pair.text;
        m_keyField->setText(pair.text);
        m_editedFirst = lastModifier.virtualKey;
        m_editedSecond = pair.virtualKey;
        return;
    } else if (held >= 3) {
        m_keyField->setText(lastPairText);
        return;
    }
    const KeyTextInfo key = keyEventToText(press);
    if (!key.text.isEmpty()) {
        m_keyField->setText(key.text);
        m_editedFirst = key.virtualKey;
        m_editedSecond = int(press->nativeVirtualKey());
        return;
    }
    m_keyField->setText(QKeySequence(press->key()).toString(QKeySequence::NativeText));
    m_editedFirst = int(press->nativeVirtualKey());
    m_editedSecond = 0;
}
