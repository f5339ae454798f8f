#pragma once

#include <QWidget>

class AdvancePushButton;
class QLabel;

// One runtime of the runtime page: its text and an "Install" button, disabled as "Installed"
// when the runtime is present or once the button was used.
class InstallDetectorWidget : public QWidget
{
    Q_OBJECT

public:
    InstallDetectorWidget(const QString& text, bool installed, QWidget* parent = nullptr);

    AdvancePushButton* button() const { return m_button; }
    QLabel* label() const { return m_label; }

signals:
    void signalClickInstall();

public slots:
    void onClickInstall();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AdvancePushButton* m_button;
    QLabel* m_label;
};
