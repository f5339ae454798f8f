#pragma once

#include <QWidget>

class InstallDetectorWidget;
class QLabel;

// Lists the runtimes a game needs, one strip each, with a button that opens the runtime's
// download address. Nothing is installed by the client itself.
class MandatoryinstallPage : public QWidget
{
    Q_OBJECT

public:
    MandatoryinstallPage(const QString& gameCode, const QString& directX, const QString& vcRedist,
                         const QString& dotNet, QWidget* parent = nullptr);

    // Runs the checks afresh; a runtime without a name counts as installed.
    bool isAllInstalled() const;

    InstallDetectorWidget* directXStrip() const { return m_directX; }
    InstallDetectorWidget* vcRedistStrip() const { return m_vcRedist; }
    InstallDetectorWidget* dotNetStrip() const { return m_dotNet; }

    // Opens an address with the desktop's handler; tests replace it to see what is opened.
    using UrlOpener = void (*)(const QString& url);
    static void setUrlOpener(UrlOpener opener);

signals:
    void signalSetupButtonClick();

public slots:
    void onDirectXSetup();
    void onRedistSetup();
    void onDotNetSetup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupDone(const QString& url);

    QString m_gameCode;
    QLabel* m_title;
    QLabel* m_text;
    QString m_directXName;
    QString m_vcRedistName;
    QString m_dotNetName;
    InstallDetectorWidget* m_directX = nullptr;
    InstallDetectorWidget* m_vcRedist = nullptr;
    InstallDetectorWidget* m_dotNet = nullptr;
};
