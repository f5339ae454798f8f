#pragma once

#include <QPushButton>
#include <QString>
#include <QTimer>

// The voice chat button of a chat room: 0 no voice chat, 1 a voice chat is waiting (the icon
// blinks once a second), 2 in voice chat.
class VoiceButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int kBlinkMs = 1000;

    explicit VoiceButton(QWidget* parent = nullptr);

    // Values outside 0..2 change nothing.
    void SetVoiceState(int state);
    int GetVoiceState() const { return m_state; }
    bool isBlinking() const { return m_timer.isActive(); }

public slots:
    void slot_OnTimeout();

private:
    void applyStyle(const QString& style);

    QTimer m_timer;
    bool m_blinkOn = false;
    int m_state = 0;
    QString m_idleStyle;
    QString m_blinkOnStyle;
    QString m_blinkOffStyle;
    QString m_talkingStyle;
};
