#pragma once

#include "messenger/widgets/friendtreechild.h"

class ChatDialog;
class QPushButton;
class QSlider;

// One member row of a room's member list: picture, nickname and, while the room's voice chat
// runs, the talk button; the own row also has speaker and microphone buttons with their volume
// sliders and a settings button. The row never changes its voice flags on a click: the voice
// events reach it back through the window's setters.
class ChatParticipantTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    static constexpr int buttonWidth = 23;
    static constexpr int buttonHeight = 24;
    static constexpr int controlTop = 8;
    static constexpr int sliderWidth = 42;
    static constexpr int sliderHeight = 20;
    static constexpr int nameX = 66;
    static constexpr int elideFromX = 76;
    static constexpr int rightMargin = 10;

    ChatParticipantTreeChild(QWidget* parent, ChatDialog* owner, bool isOtherMember);
    ~ChatParticipantTreeChild() override;

    bool isOtherMember() const { return m_isOtherMember; }
    bool inVoice() const { return m_inVoice; }
    bool speakAbility() const { return m_speakAbility; }
    bool hasInputDevice() const { return m_hasInputDevice; }
    bool separatorAbove() const { return m_separatorAbove; }
    void setSeparatorAbove(bool on) { m_separatorAbove = on; }
    int voiceSession = 0;

    void setInVoice(bool on);
    void setSelfDeaf(bool on);
    void setSelfMute(bool on);
    void setSpeakAbility(bool on);
    void setHasInputDevice(bool on);
    void refreshDevices();
    void refreshVolumes();

    std::optional<RowOrder::RoomMember> roomMember() const override;

    QPushButton* talkButton() const { return m_talk; }

public slots:
    void slot_clickSpeaker();
    void slot_clickMic();
    void slot_changeInputVolume();
    void slot_changeOutputVolume();
    void slot_clickTalkAbility();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void relayoutControls();
    void openSlider(bool speaker, bool mic);
    bool voiceRunning() const;
    QPushButton* makeButton(void (ChatParticipantTreeChild::*slot)());
    QSlider* makeSlider(void (ChatParticipantTreeChild::*slot)());

    bool m_isOtherMember;
    bool m_inVoice = false;
    QPushButton* m_speaker = nullptr;
    QPushButton* m_mic = nullptr;
    QPushButton* m_settings = nullptr;
    QPushButton* m_talk = nullptr;
    bool m_speakerSliderOpen = false;
    QSlider* m_speakerSlider = nullptr;
    bool m_micSliderOpen = false;
    QSlider* m_micSlider = nullptr;
    ChatDialog* m_owner;
    bool m_selfDeaf = false;
    bool m_selfMute = false;
    bool m_speakAbility = false;
    bool m_hasInputDevice = false;
    bool m_separatorAbove = false;
};
