#include "chatparticipanttreechild.h"

#include "chatdialog.h"
#include "messenger/voice/audiomixer.h"
#include "messenger/voice/voiceclient.h"
#include "messenger/widgets/commonmsgbox.h"

#include "messenger/widgets/css.h"
#include "messenger/widgets/imagepaths.h"
#include "messenger/widgets/qprofile.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidgetItem>

#include <algorithm>

using HV::MessengerUI::CSS;

namespace {

QString fourStep(const QString& nor, const QString& hover, const QString& last)
{
    return CSS::make4StepImageStyle(nor, nor, hover, last);
}

// Places a control so that its right edge (inclusive) is at right.
void placeRightAt(QWidget* w, int right, int top, int width, int height)
{
    w->setGeometry(right - width + 1, top, width, height);
}

} // namespace

ChatParticipantTreeChild::ChatParticipantTreeChild(QWidget* parent, ChatDialog* owner, bool isOtherMember)
    : FriendTreeChild(parent), m_isOtherMember(isOtherMember), m_owner(owner)
{
    installEventFilter(this);
    createControls();
    m_talk->hide();
    m_inVoice = false;
    for (QWidget* w : {static_cast<QWidget*>(m_speaker), static_cast<QWidget*>(m_speakerSlider),
                       static_cast<QWidget*>(m_mic), static_cast<QWidget*>(m_micSlider),
                       static_cast<QWidget*>(m_settings)}) {
        if (w)
            w->hide();
    }
    relayoutControls();
    update();
}

ChatParticipantTreeChild::~ChatParticipantTreeChild() = default;

QPushButton* ChatParticipantTreeChild::makeButton(void (ChatParticipantTreeChild::*slot)())
{
    auto* button = new QPushButton(this);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(buttonWidth, buttonHeight);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QSlider* ChatParticipantTreeChild::makeSlider(void (ChatParticipantTreeChild::*slot)())
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(0, 100);
    slider->resize(sliderWidth, sliderHeight);
    slider->setStyleSheet(CSS::Instance()->getSliderStyle("voice_chat_list_slider")
                              .arg(getBtnImagePath() + QStringLiteral("chatlist_tone_adjust.png")));
    connect(slider, &QSlider::valueChanged, this, slot);
    return slider;
}

void ChatParticipantTreeChild::createControls()
{
    m_talk = makeButton(&ChatParticipantTreeChild::slot_clickTalkAbility);
    m_talk->setStyleSheet(CSS::make4StepImageStyle("btn_chatlist_talk_on.png", "btn_chatlist_talk_on.png",
                                                   "btn_chatlist_talk_on.png", "btn_chatlist_talk_on.png"));
    if (m_isOtherMember)
        return;
    m_speaker = makeButton(&ChatParticipantTreeChild::slot_clickSpeaker);
    m_speaker->installEventFilter(this);
    m_speakerSlider = makeSlider(&ChatParticipantTreeChild::slot_changeOutputVolume);
    m_mic = makeButton(&ChatParticipantTreeChild::slot_clickMic);
    m_mic->installEventFilter(this);
    m_micSlider = makeSlider(&ChatParticipantTreeChild::slot_changeInputVolume);
    m_settings = new QPushButton(this);
    m_settings->setCursor(Qt::PointingHandCursor);
    m_settings->setFocusPolicy(Qt::NoFocus);
    m_settings->resize(buttonWidth, buttonHeight);
    m_settings->installEventFilter(this);
    connect(m_settings, &QPushButton::clicked, this, [this] {
        if (m_owner)
            m_owner->ShowVoiceSetting();
    });
    m_speaker->setStyleSheet(fourStep("btn_chatlist_speaker_nor.png", "btn_chatlist_speaker_hover.png",
                                      "btn_chatlist_speaker_nor.png"));
    m_mic->setStyleSheet(fourStep("btn_chatlist_mic_nor.png", "btn_chatlist_mic_hover.png", "btn_chatlist_mic_nor.png"));
    m_settings->setStyleSheet(fourStep("btn_chatlist_setting_nor.png", "btn_chatlist_setting_hover.png",
                                       "btn_chatlist_setting_nor.png"));
}

bool ChatParticipantTreeChild::voiceRunning() const { return m_owner && m_owner->IsVoiceChatRunning(); }

std::optional<RowOrder::RoomMember> ChatParticipantTreeChild::roomMember() const
{
    return RowOrder::RoomMember{!m_isOtherMember, m_inVoice, m_speakAbility, m_hasInputDevice};
}

void ChatParticipantTreeChild::setInVoice(bool on)
{
    m_inVoice = on;
    if (on && !m_isOtherMember) {
        refreshVolumes();
        m_speaker->show();
        m_mic->show();
        m_settings->show();
        m_speakerSlider->hide();
        m_micSlider->hide();
        refreshDevices();
    } else if (!on) {
        m_talk->hide();
        if (!m_isOtherMember) {
            for (QWidget* w : {static_cast<QWidget*>(m_speaker), static_cast<QWidget*>(m_speakerSlider),
                               static_cast<QWidget*>(m_mic), static_cast<QWidget*>(m_micSlider),
                               static_cast<QWidget*>(m_settings)})
                w->hide();
        }
    }
    relayoutControls();
    update();
}

void ChatParticipantTreeChild::setSelfDeaf(bool on)
{
    m_selfDeaf = on;
    if (m_isOtherMember)
        return;
    m_speaker->setStyleSheet(on ? fourStep("btn_chatlist_speaker_mute_nor.png", "btn_chatlist_speaker_mute_hover.png",
                                           "btn_chatlist_speaker_mute_nor.png")
                                : fourStep("btn_chatlist_speaker_nor.png", "btn_chatlist_speaker_hover.png",
                                           "btn_chatlist_speaker_nor.png"));
    m_speaker->update();
    m_speakerSlider->setEnabled(!on);
}

void ChatParticipantTreeChild::setSelfMute(bool on)
{
    m_selfMute = on;
    if (m_isOtherMember) {
        update();  // the muted mark is painted
        return;
    }
    m_mic->setStyleSheet(on ? fourStep("btn_chatlist_mic_mute_nor.png", "btn_chatlist_mic_mute_hover.png",
                                       "btn_chatlist_mic_mute_nor.png")
                            : fourStep("btn_chatlist_mic_nor.png", "btn_chatlist_mic_hover.png", "btn_chatlist_mic_nor.png"));
    m_mic->update();
    m_micSlider->setEnabled(!on);
}

void ChatParticipantTreeChild::setSpeakAbility(bool on)
{
    m_speakAbility = on;
    const QString image = on ? QStringLiteral("btn_chatlist_talk_on.png") : QStringLiteral("btn_chatlist_talk_off_nor.png");
    m_talk->setStyleSheet(CSS::make4StepImageStyle(image, image, image, image));
}

void ChatParticipantTreeChild::setHasInputDevice(bool on)
{
    m_hasInputDevice = on;
    if (!on) {
        m_talk->hide();
        return;
    }
    m_talk->setGeometry(QRect(QPoint(width() - 33, controlTop), QPoint(width() - 11, 31)));
    m_talk->show();
}

// ---- Voice library calls: the voice side fills these in -------------------------------------
namespace {

VoiceClient* clientOf(ChatDialog* owner)
{
    return owner ? owner->GetVoiceClient() : nullptr;
}

// A slider shows a volume without acting on it again.
void showVolume(QSlider* slider, unsigned volume)
{
    if (!slider)
        return;
    const QSignalBlocker quiet(slider);
    slider->setValue(int(volume));
}

} // namespace

void ChatParticipantTreeChild::refreshDevices()
{
    // Outside voice the own row shows no device controls, and asking would load the voice module.
    VoiceClient* client = clientOf(m_owner);
    if (m_isOtherMember || !m_inVoice || !client)
        return;
    const bool inputs = client->lib().GetInputDevices().GetCount() > 0;
    m_mic->setEnabled(inputs);
    m_micSlider->setEnabled(inputs);
    showVolume(m_micSlider, inputs ? client->GetMicVolume() : 0);
    const bool outputs = client->lib().GetOutputDevices().GetCount() > 0;
    m_speaker->setEnabled(outputs);
    m_speakerSlider->setEnabled(outputs);
    showVolume(m_speakerSlider, outputs ? client->GetSpeakerVolume() : 0);
}

void ChatParticipantTreeChild::refreshVolumes()
{
    VoiceClient* client = clientOf(m_owner);
    if (m_isOtherMember || !m_inVoice || !client)
        return;
    showVolume(m_speakerSlider, client->GetSpeakerVolume());
    showVolume(m_micSlider, client->GetMicVolume());
}

void ChatParticipantTreeChild::slot_clickSpeaker()
{
    if (VoiceClient* client = clientOf(m_owner))
        client->lib().DeafSelf(!m_selfDeaf);
}

void ChatParticipantTreeChild::slot_clickMic()
{
    if (VoiceClient* client = clientOf(m_owner))
        client->lib().MuteSelf(!m_selfMute);
}

void ChatParticipantTreeChild::slot_changeInputVolume()
{
    VoiceClient* client = clientOf(m_owner);
    const std::wstring device = client ? client->lib().GetCurrentInputDevice() : std::wstring();
    if (device.empty())
        return;
    client->SetMicVolume(unsigned(m_micSlider->value()));
    AudioMixer::Instance().SetMicVolume(device, m_micSlider->value());
}

void ChatParticipantTreeChild::slot_changeOutputVolume()
{
    VoiceClient* client = clientOf(m_owner);
    const std::wstring device = client ? client->lib().GetCurrentOutputDevice() : std::wstring();
    if (device.empty())
        return;
    client->SetSpeakerVolume(unsigned(m_speakerSlider->value()));
    AudioMixer::Instance().SetSpeakerVolume(device, m_speakerSlider->value());
}

void ChatParticipantTreeChild::slot_clickTalkAbility()
{
    VoiceClient* client = clientOf(m_owner);
    if (!client)
        return;
    if (m_isOtherMember) {
        if (m_speakAbility || !m_owner->HasSpeakAbility())
            return;
        if (CommonMsgBox::showMsgBox(m_owner, tr("Do you want to give\nyour speak ability to other?"),
                                     CommonMsgBox::OkCancel, tr("Give speak ability")) == 1)
            client->lib().TransferSpeakAbility(unsigned(voiceSession));
        return;
    }
    if (!m_speakAbility) {
        client->lib().ReqSpeakAbility();
        return;
    }
    if (CommonMsgBox::showMsgBox(m_owner, tr("Do you want to resign the speak ability?"), CommonMsgBox::OkCancel,
                                 tr("Resign speack ability")) == 1)
        client->lib().TransferSpeakAbility(0);
}
// -----------------------------------------------------------------------------------------------

void ChatParticipantTreeChild::openSlider(bool speaker, bool mic)
{
    m_speakerSliderOpen = speaker;
    m_micSliderOpen = mic;
    relayoutControls();
    update();
}

bool ChatParticipantTreeChild::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (m_isOtherMember || (t != QEvent::Enter && t != QEvent::Leave && t != QEvent::MouseButtonPress))
        return FriendTreeChild::eventFilter(watched, event);
    const bool rowGone = watched == this && (t == QEvent::Leave || t == QEvent::MouseButtonPress);
    if (!m_speakerSliderOpen && !m_micSliderOpen) {
        if (t == QEvent::Enter && watched == m_speaker)
            openSlider(true, false);
        else if (t == QEvent::Enter && watched == m_mic)
            openSlider(false, true);
    } else if (m_speakerSliderOpen) {
        if (t == QEvent::Enter && watched == m_mic)
            openSlider(false, true);
        else if (rowGone)
            openSlider(false, false);
    } else {
        if (t == QEvent::Enter && watched == m_speaker)
            openSlider(true, false);
        else if ((t == QEvent::Enter && watched == m_settings) || rowGone)
            openSlider(false, false);
    }
    return FriendTreeChild::eventFilter(watched, event);
}

void ChatParticipantTreeChild::relayoutControls()
{
    if (!m_inVoice)
        return;
    const int right = width() - 1 - rightMargin;
    placeRightAt(m_talk, right, controlTop, buttonWidth, buttonHeight);
    if (m_isOtherMember)
        return;
    placeRightAt(m_settings, m_talk->x() - 4 - 1, controlTop, buttonWidth, buttonHeight);
    if (m_micSliderOpen) {
        placeRightAt(m_micSlider, m_settings->x() - 2 - 1, controlTop, sliderWidth, sliderHeight);
        m_micSlider->show();
        placeRightAt(m_mic, m_micSlider->x() - 2 - 1, controlTop, buttonWidth, buttonHeight);
    } else {
        placeRightAt(m_mic, m_settings->x() - 4 - 1, controlTop, buttonWidth, buttonHeight);
        m_micSlider->hide();
    }
    if (m_speakerSliderOpen) {
        placeRightAt(m_speakerSlider, m_mic->x() - 2 - 1, controlTop, sliderWidth, sliderHeight);
        m_speakerSlider->show();
        placeRightAt(m_speaker, m_speakerSlider->x() - 2 - 1, controlTop, buttonWidth, buttonHeight);
    } else {
        placeRightAt(m_speaker, m_mic->x() - 2 - 1, controlTop, buttonWidth, buttonHeight);
        m_speakerSlider->hide();
    }
}

void ChatParticipantTreeChild::mousePressEvent(QMouseEvent*)
{
    // Pressing a member row selects nothing and opens nothing.
}

void ChatParticipantTreeChild::mouseReleaseEvent(QMouseEvent* event)
{
    // The tree gets right-button releases for its menu.
    QWidget::mouseReleaseEvent(event);
}

void ChatParticipantTreeChild::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool selected = treeItem() && treeItem()->isSelected();
    if (underMouse() && !selected)
        painter.fillRect(QRect(1, 0, width() - 1, height()), QColor(QStringLiteral("#DEE6EF")));
    if (selected)
        painter.fillRect(QRect(1, 0, width() - 1, height()), QColor(QStringLiteral("#C9D7E7")));
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    const bool dimmed = voiceRunning() && m_isOtherMember && !m_inVoice;
    painter.setPen(dimmed ? QColor(180, 180, 180) : QColor(QStringLiteral("#444444")));
    if (profile())
        profile()->setPresenceVisible(dimmed);
    // Another member's muted microphone is shown at the row's right end, where the own row has
    // its buttons.
    const bool showMuted = m_isOtherMember && m_inVoice && m_selfMute;
    const QPixmap mutedMic = showMuted ? QPixmap(getBtnImagePath() + QStringLiteral("btn_chatlist_mic_mute_nor.png"))
                                       : QPixmap();
    int limit = !m_isOtherMember && m_inVoice ? m_speaker->x() : width();
    if (!mutedMic.isNull()) {
        limit = width() - mutedMic.width() - 8;
        painter.drawPixmap(limit, (height() - mutedMic.height()) / 2, mutedMic);
    }
    // Plain text: a nickname is the member's own input.
    // Drawn in the whole room left for it: a box measured around the ink alone is narrower
    // than the letters' advance and cut the last one off.
    const QString name = painter.fontMetrics().elidedText(nickname(), Qt::ElideRight, limit - elideFromX);
    painter.drawText(QRect(nameX, 0, std::max(0, limit - nameX), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    if (m_separatorAbove) {
        QPen pen(QColor(180, 180, 180), 2, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(QColor(QStringLiteral("#FFFFFF")));
    }
    painter.drawLine(0, 0, width() - 1, 0);
}

void ChatParticipantTreeChild::resizeEvent(QResizeEvent* event)
{
    relayoutControls();
    FriendTreeChild::resizeEvent(event);
}
