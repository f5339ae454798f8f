#pragma once

#include "messenger/widgets/shadowwidget.h"

class MyComboBox;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class VoiceClient;

// The modal "VOICE CHAT SETTINGS" dialog of a room in voice chat: the microphone, both volumes,
// push-to-talk with its key, the live microphone level and the audio wizard. Device and volume
// changes act on the running voice library and the system mixer at once; the settings are
// stored on OK (exec answers 1), and at once after a device change.
class VoiceSetting : public ShadowWidget
{
    Q_OBJECT

public:
    static constexpr int kLevelMs = 300;

    VoiceSetting(QWidget* parent, VoiceClient* client);
    ~VoiceSetting() override;

    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

    // The controls, for the chat window's tests and screenshots.
    MyComboBox* inputDevices() const { return m_inputDevices; }
    QSlider* micVolume() const { return m_micVolume; }
    QSlider* speakerVolume() const { return m_speakerVolume; }
    QProgressBar* levelMeter() const { return m_level; }
    QCheckBox* notUsedBox() const { return m_notUsed; }
    QCheckBox* usedBox() const { return m_used; }
    QLineEdit* keyField() const { return m_keyField; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* changeButton() const { return m_change; }
    bool levelTimerRunning() const { return m_levelTimer != 0; }
    int editedFirstKey() const { return m_editedFirst; }
    int editedSecondKey() const { return m_editedSecond; }

public slots:
    void slot_OnChangeInputDevice();
    void slot_close();
    void slot_wizard();
    void slot_changeInputVolume();
    void slot_changeOutputVolume();
    void slot_OnChangeMuteNotUsed(int state);
    void slot_OnChangeMuteUsed(int state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void load();
    void save();
    void recordKey(const QKeyEvent* press);
    void setInputControlsEnabled(bool enabled);

    QPushButton* m_close = nullptr;
    MyComboBox* m_inputDevices = nullptr;
    QPushButton* m_change = nullptr;
    QSlider* m_micVolume = nullptr;
    QProgressBar* m_level = nullptr;
    QSlider* m_speakerVolume = nullptr;
    QCheckBox* m_notUsed = nullptr;
    QCheckBox* m_used = nullptr;
    QLineEdit* m_keyField = nullptr;
    QPushButton* m_wizard = nullptr;
    QPushButton* m_ok = nullptr;
    VoiceClient* m_client;
    int m_savedFirst = 0;
    int m_savedSecond = 0;
    int m_editedFirst = 0;
    int m_editedSecond = 0;
    int m_levelTimer = 0;
    bool m_hasInput = false;
};
