#pragma once

#include <QWidget>

class QComboBox;
class QDialog;
class QPushButton;
class QSlider;
class QStackedWidget;
class VoiceClient;

// The audio wizard's microphone page: the input device, its volume and a live level gauge.
class VoiceWizardMic : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLevelMs = 500;

    VoiceWizardMic(QDialog* owner, QStackedWidget* parent, VoiceClient* client);
    ~VoiceWizardMic() override;

    QSlider* volumeSlider() const { return m_volume; }
    QSlider* levelGauge() const { return m_gauge; }
    QPushButton* changeButton() const { return m_change; }
    QComboBox* deviceBox() const { return m_devices; }
    bool hasDevice() const { return m_hasDevice; }
    bool levelTimerRunning() const { return m_levelTimer != 0; }

public slots:
    void OnChangedSliderMic();
    void slot_Change();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadDevices();

    QSlider* m_volume = nullptr;
    QSlider* m_gauge = nullptr;
    QPushButton* m_change = nullptr;
    QComboBox* m_devices = nullptr;
    QDialog* m_owner;
    int m_levelTimer = 0;
    VoiceClient* m_client;
    bool m_hasDevice = false;
};
