#include "conclusionpage.h"

#include "bulletline.h"

#include "client/gameinstall/install/toviinfomanager.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QPainter>

namespace {

void paintFrame(QWidget* page, int bottom)
{
    QPainter painter(page);
    painter.fillRect(QRect(QPoint(29, 50), QPoint(468, bottom)), QColor(QStringLiteral("#222530")));
    painter.fillRect(QRect(QPoint(30, 51), QPoint(467, bottom - 1)), QColor(QStringLiteral("#30343f")));
}

} // namespace

ConclusionPage::ConclusionPage(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
{
    auto* title = new QLabel(tr("Installing game"), this);
    title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    title->setGeometry(29, 17, 150, title->fontMetrics().height());
    const QString dot = QStringLiteral(":/MainWindow/resource/main/blit_dot.png");
    const QString style = QStringLiteral("font: 9pt; padding-left:6px; color: #878b97; border:none;");
    int y = 68;
    for (const QString& text :
         {tr("Downloading game from QUARN."),
          tr("If the installation is interrupted by client shutdown, you can resume the installation by specifying "
             "the same folder at the next installation."),
          tr("This installation will be automatically suspended when you start another game."),
          tr("Enjoy various contents on QUARN while you wait for the download to complete.")}) {
        auto* line = new BulletLine(text, dot, style, this);
        m_bottom = line->place(49, y, 410);
        y = m_bottom + 1 + 8;
    }
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    // Above the tips, between the title and their frame.
    m_bar->setGeometry(29, 40, 440, 5);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{background:#222530; border:none;} QProgressBar::chunk{background:#f0562d;}"));
    m_progress = new QLabel(tr("Preparing"), this);
    m_progress->setTextFormat(Qt::PlainText);
    m_progress->setStyleSheet(QStringLiteral("font: 9pt; color: #ffffff; border:none;"));
    m_progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress->setGeometry(150, 17, 230, 18);
    m_cancelInstall = new QPushButton(tr("Cancel install"), this);
    m_cancelInstall->setCursor(Qt::PointingHandCursor);
    m_cancelInstall->setStyleSheet(QStringLiteral("QPushButton{font: 9pt; color:#878b97; background:transparent; border:none; text-decoration:underline;}"
                                                  "QPushButton:hover{color:#ffffff;}"));
    m_cancelInstall->setGeometry(384, 15, 86, 22);
    ToviInfoManager* jobs = &ToviInfoManager::Instance();
    connect(m_cancelInstall, &QPushButton::clicked, this, [this] { ToviInfoManager::Instance().cancelInstall(m_gameCode); });
    connect(jobs, &ToviInfoManager::signal_progressChanged, this, &ConclusionPage::refreshProgress);
    connect(jobs, &ToviInfoManager::signal_setTextPatch, this, [this](const QString& code) { refreshProgress(code); });
    refreshProgress(m_gameCode);
}

void ConclusionPage::refreshProgress(const QString& gameCode)
{
    const ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (gameCode != m_gameCode || !jobs.hasProgress(gameCode))
        return;
    const PatchProgress progress = jobs.progress(gameCode);
    const bool finished = progress.stage() == PatchProgress::Stage::Finished;
    m_bar->setValue(finished ? 100 : progress.percentage());
    m_progress->setText(finished ? tr("Installation finished.") : progress.shortText());
    m_cancelInstall->setVisible(!finished && progress.stage() != PatchProgress::Stage::Cancelled);
}

QString ConclusionPage::progressText() const
{
    return m_progress->text();
}

int ConclusionPage::progressValue() const
{
    return m_bar->value();
}

void ConclusionPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    paintFrame(this, m_bottom);
}
