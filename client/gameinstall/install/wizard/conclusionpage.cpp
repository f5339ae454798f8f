#include "conclusionpage.h"

#include "bulletline.h"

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
    title->setGeometry(29, 17, 410, title->fontMetrics().height());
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
}

void ConclusionPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    paintFrame(this, m_bottom);
}
