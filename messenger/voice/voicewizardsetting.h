#pragma once

#include "messenger/widgets/shadowwidget.h"

class QButtonGroup;
class QPushButton;
class QStackedWidget;
class VoiceClient;
class VoiceWizardMic;
class VoiceWizardSpeaker;

// The "AUDIO SETTINGS" dialog of the audio wizard: a speaker page and a microphone page that
// act on the running voice library and the system mixer at once. "AUDIO WIZARD EXIT" stores
// the devices and volumes (exec answers 1); the close button stores nothing (0).
class VoiceWizardSetting : public ShadowWidget
{
    Q_OBJECT

public:
    VoiceWizardSetting(QWidget* parent, VoiceClient* client);

    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

    VoiceWizardSpeaker* speakerPage() const { return m_speaker; }
    VoiceWizardMic* micPage() const { return m_mic; }
    QStackedWidget* pages() const { return m_pages; }
    QButtonGroup* tabs() const { return m_tabs; }
    QPushButton* exitButton() const { return m_exit; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    void slot_BtnClose_Clicked();
    void slot_VoiceChatWizardCompleteClickYes();
    void slot_BtnExit_Clicked();

private:
    void save();

    QButtonGroup* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    VoiceWizardSpeaker* m_speaker = nullptr;
    VoiceWizardMic* m_mic = nullptr;
    QPushButton* m_exit = nullptr;
    VoiceClient* m_client;
    QPushButton* m_close = nullptr;
};
