#include "chatvoicepart.h"

#include "chatdialog.h"
#include "chatvoice.h"

#include "messenger/voice/voicebutton.h"

#include <string>

ChatVoicePart::ChatVoicePart(ChatDialog& window, VoiceButton* button)
    : QObject(&window), m_window(window), m_button(button)
{
}

void ChatVoicePart::layout(int width) { m_button->setGeometry(width - 74, 31, 30, 31); }

ChatVoice* ChatVoicePart::setUp(const QString& channelName)
{
    ChatRoom* room = m_window.room();
    if (m_voice || !room)
        return nullptr;
    m_voice = new ChatVoice(room, m_window.bridge(), &m_window);
    m_client = &m_voice->client();
    m_voice->setChannelName(channelName);
    m_voice->attachButton(m_button);
    return m_voice;
}

void ChatVoicePart::setButtonState(int state)
{
    if (unsigned(state) > 2)
        return;
    m_buttonState = state;
    m_button->SetVoiceState(state);
    if (ChatRoom* room = m_window.room())
        room->SetVoiceButtonState(state);
}

void ChatVoicePart::onButton()
{
    if (m_voice)
        m_voice->slot_OnVoice();
}

void ChatVoicePart::showSetting()
{
    if (m_voice)
        m_voice->ShowVoiceSetting();
}

void ChatVoicePart::postInvitation(const std::list<QString>& ids)
{
    if (!m_voice)
        return;
    std::list<std::string> jids;
    for (const QString& id : ids)
        jids.push_back(id.toStdString());
    m_voice->PostVoiceInvitation(jids, m_voice->channelId(), QString());
}

void ChatVoicePart::enablePushToTalk(bool pressed)
{
    if (m_voice)
        m_voice->EnablePushToTalk(pressed);
}

void ChatVoicePart::leaveForClose()
{
    if (m_voice)
        m_voice->LeaveForClose();
}

void ChatVoicePart::stop()
{
    if (m_voice)
        m_voice->StopVoiceChat();
}
