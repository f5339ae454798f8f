#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The wizard's last page, shown while the install runs: the tips, the job's progress as the
// game page shows it, a way to cancel the install, and the finished state at the end.
class ConclusionPage : public QWidget
{
    Q_OBJECT

public:
    ConclusionPage(const QString& gameCode, QWidget* parent = nullptr);

    QString progressText() const;
    int progressValue() const;
    QPushButton* cancelInstallButton() const { return m_cancelInstall; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshProgress(const QString& gameCode);

    QString m_gameCode;
    QProgressBar* m_bar = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_cancelInstall = nullptr;
    int m_bottom = 142;
};
