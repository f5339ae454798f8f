#include "mandatoryinstallpage.h"

#include "installdetectorwidget.h"
#include "client/gameinstall/install/preinstalldetector.h"

#include "client/webapi/remotelog.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace {

void openWithDesktop(const QString& url)
{
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}

MandatoryinstallPage::UrlOpener& opener()
{
    static MandatoryinstallPage::UrlOpener current = &openWithDesktop;
    return current;
}

} // namespace

void MandatoryinstallPage::setUrlOpener(UrlOpener newOpener) { opener() = newOpener ? newOpener : &openWithDesktop; }

MandatoryinstallPage::MandatoryinstallPage(const QString& gameCode, const QString& directX, const QString& vcRedist,
                                           const QString& dotNet, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
    , m_title(new QLabel(tr("Install the required program"), this))
    , m_text(new QLabel(tr("For optimal gameplay, you need to install the required programs below. Please avoid "
                           "other tasks during the installation process."),
                        this))
    , m_directXName(directX)
    , m_vcRedistName(vcRedist)
    , m_dotNetName(dotNet)
{
    setStyleSheet(QStringLiteral("background:#2c303b; border:none;"));
    m_title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("font: 9pt; color: #878b97; border:none;"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    if (!m_directXName.isEmpty()) {
        m_directX = new InstallDetectorWidget(tr("DirectX 9.0C Online versions installed"),
                                              PreinstallDetector().isDirectXInstalled(m_directXName), this);
        connect(m_directX, &InstallDetectorWidget::signalClickInstall, this, &MandatoryinstallPage::onDirectXSetup);
    }
    if (!m_vcRedistName.isEmpty()) {
        m_vcRedist = new InstallDetectorWidget(tr("VC 2010 Redist Online versions installed"),
                                               PreinstallDetector().isVcRedistInstalled(m_vcRedistName), this);
        connect(m_vcRedist, &InstallDetectorWidget::signalClickInstall, this, &MandatoryinstallPage::onRedistSetup);
    }
    if (!m_dotNetName.isEmpty()) {
        m_dotNet = new InstallDetectorWidget(tr(".NET Framework Online versions installed"),
                                             PreinstallDetector().isDotNetInstalled(m_dotNetName), this);
        connect(m_dotNet, &InstallDetectorWidget::signalClickInstall, this, &MandatoryinstallPage::onDotNetSetup);
    }
}

bool MandatoryinstallPage::isAllInstalled() const
{
    const bool directX = m_directXName.isEmpty() || PreinstallDetector().isDirectXInstalled(m_directXName);
    const bool vcRedist = m_vcRedistName.isEmpty() || PreinstallDetector().isVcRedistInstalled(m_vcRedistName);
    const bool dotNet = m_dotNetName.isEmpty() || PreinstallDetector().isDotNetInstalled(m_dotNetName);
    return directX && vcRedist && dotNet;
}

void MandatoryinstallPage::setupDone(const QString& url)
{
    opener()(url);
    emit signalSetupButtonClick();
    RemoteLog::Instance().sendLog(QStringLiteral("game_install.program_install"));
}

void MandatoryinstallPage::onDirectXSetup() { setupDone(PreinstallDetector().directXSetupUrl(m_directXName)); }
void MandatoryinstallPage::onRedistSetup() { setupDone(PreinstallDetector().vcRedistSetupUrl(m_vcRedistName)); }
void MandatoryinstallPage::onDotNetSetup() { setupDone(PreinstallDetector().dotNetSetupUrl(m_dotNetName)); }

void MandatoryinstallPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(29, 17, 410, m_title->fontMetrics().height());
    const int h = m_text->heightForWidth(410);
    m_text->setGeometry(29, 19 + h, 410, h);
    int y = 102;
    for (InstallDetectorWidget* strip : {m_directX, m_vcRedist, m_dotNet}) {
        if (!strip)
            continue;
        strip->move(31, y);
        y += 56;
    }
}

void MandatoryinstallPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(29, 99), QPoint(468, 216)), QColor(QStringLiteral("#222530")));
    painter.fillRect(QRect(QPoint(30, 100), QPoint(467, 215)), QColor(QStringLiteral("#30343f")));
}
