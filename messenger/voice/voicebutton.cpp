#include "voicebutton.h"

#include "messenger/widgets/css.h"

using HV::MessengerUI::CSS;

VoiceButton::VoiceButton(QWidget* parent)
    : QPushButton(parent)
    , m_idleStyle(CSS::make4StepImageStyle("btn_voicechat_01_nor.png", "btn_voicechat_01_hover.png",
                                           "btn_voicechat_01_hover.png", "btn_voicechat_01_press.png"))
    , m_blinkOnStyle(CSS::make4StepImageStyle("btn_voicechat_nor_on.png", "btn_voicechat_nor_on.png",
                                              "btn_voicechat_hover_on.png", "btn_voicechat_press_on.png"))
    , m_blinkOffStyle(CSS::make4StepImageStyle("btn_voicechat_nor_off.png", "btn_voicechat_nor_off.png",
                                               "btn_voicechat_hover_off.png", "btn_voicechat_press_off.png"))
    , m_talkingStyle(CSS::make4StepImageStyle("btn_voicechat_02_nor.png", "btn_voicechat_02_hover.png",
                                              "btn_voicechat_02_hover.png", "btn_voicechat_02_press.png"))
{
    m_timer.setInterval(kBlinkMs);
    connect(&m_timer, &QTimer::timeout, this, &VoiceButton::slot_OnTimeout);
}

void VoiceButton::SetVoiceState(int state)
{
    if (unsigned(state) > 2)
        return;
    m_state = state;
    if (state == 1) {
        m_timer.start();
        applyStyle(m_blinkOffStyle);
        return;
    }
    m_timer.stop();
    applyStyle(state == 0 ? m_idleStyle : m_talkingStyle);
}

void VoiceButton::slot_OnTimeout()
{
    if (m_state != 1) {
        m_timer.stop();
        return;
    }
    applyStyle(m_blinkOn ? m_blinkOnStyle : m_blinkOffStyle);
    m_blinkOn = !m_blinkOn;
}

void VoiceButton::applyStyle(const QString& style)
{
    setStyleSheet(style);
    update();
}
