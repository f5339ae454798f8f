#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QDialog;
class QPushButton;
class QSlider;
class QStackedWidget;
class VoiceClient;

// The audio wizard's speaker page: the output device, the device's master volume, the
// program's own (wave) volume and a looping test sound.
class VoiceWizardSpeaker : public QWidget
{
    Q_OBJECT

public:
    VoiceWizardSpeaker(QDialog* owner, QStackedWidget* parent, VoiceClient* client);
    ~VoiceWizardSpeaker() override;

    QSlider* masterSlider() const { return m_master; }
    QSlider* waveSlider() const { return m_wave; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* testButton() const { return m_test; }
    QComboBox* deviceBox() const { return m_devices; }
    bool hasDevice() const { return m_hasDevice; }
    bool isPlaying() const { return m_playing; }

public slots:
    void OnChangedSliderMaster();
    void OnChangedSliderWave();
    void slot_Change();
    void slot_SpeakerTest();

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void buildControls();
    virtual void loadDevices();

private:
    void stopTest();

    QSlider* m_master = nullptr;
    QSlider* m_wave = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_test = nullptr;
    QComboBox* m_devices = nullptr;
    QDialog* m_owner;
    VoiceClient* m_client;
    bool m_playing = false;
    bool m_hasDevice = false;
    // The looping test sound while it plays (the voice module's).
    std::unique_ptr<QObject> m_sound;
};
