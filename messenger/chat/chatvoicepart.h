#pragma once

#include <QObject>
#include <QString>

#include <list>

class ChatDialog;
class ChatVoice;
class VoiceButton;
class VoiceClient;

// The chat window's voice: the voice button and the room's voice chat (ChatVoice), made once
// the room is started. Whatever the window asks of the voice before then does nothing.
class ChatVoicePart : public QObject
{
    Q_OBJECT

public:
    ChatVoicePart(ChatDialog& window, VoiceButton* button);

    void layout(int width);

    // Makes the room's voice chat on the channel; null when there is no room or it is made.
    ChatVoice* setUp(const QString& channelName);
    ChatVoice* voice() const { return m_voice; }
    VoiceClient* client() const { return m_client; }

    int buttonState() const { return m_buttonState; }
    // 0, 1 or 2 (off, connecting, on); the room keeps it too. Other values are ignored.
    void setButtonState(int state);
    void onButton();
    void showSetting();
    void postInvitation(const std::list<QString>& ids);
    void enablePushToTalk(bool pressed);
    // Leaves the channel before the room is quit (the voice chat then quits it).
    void leaveForClose();
    void stop();

private:
    ChatDialog& m_window;
    VoiceButton* m_button;
    ChatVoice* m_voice = nullptr;
    VoiceClient* m_client = nullptr;
    int m_buttonState = 0;
};
