#include "rescueupdatepage.h"

#include "bulletline.h"

#include "client/widgets/qimagecachelabel.h"

#include <QPainter>

RescueUpdatePage::RescueUpdatePage(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
{
    auto* title = new QLabel(tr("Proceed game update."), this);
    title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    title->setGeometry(29, 17, 410, title->fontMetrics().height());
    const QString dot = QStringLiteral(":/Install/resource/main/install/blit_dot.png");
    const QString style = QStringLiteral("padding-left:4px; font: 9pt; color: #878b97; border:none;");
    (new BulletLine(tr("Start update to newest file as compared with already installed file."), dot, style, this))
        ->place(49, 68, 410);
    (new BulletLine(tr("If you are updating an already-installed games, The installation time can be shortened."),
                    dot, style, this))
        ->place(49, 98, 410);
    auto* busy = new QImageCacheLabel(this);
    busy->setGeometry(227, 163, 46, 46);
    busy->setStyleSheet(QStringLiteral("border:none;"));
    busy->startAnimation();
}

void RescueUpdatePage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(29, 50), QPoint(468, 142)), QColor(QStringLiteral("#222530")));
    painter.fillRect(QRect(QPoint(30, 51), QPoint(467, 141)), QColor(QStringLiteral("#30343f")));
}
