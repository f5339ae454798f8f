#pragma once

#include "messenger/widgets/shadowwidget.h"

class QPushButton;

// The "START AUDIO WIZARD" notice: OK (exec answers 1) leads on to the audio settings; CANCEL,
// the close button and Escape answer 0.
class VoiceWizard : public ShadowWidget
{
    Q_OBJECT

public:
    explicit VoiceWizard(QWidget* parent = nullptr);

    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;
    // Every way out asks the sending button: only OK accepts.
    void done(int result) override;

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    void slot_close();

private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
};
