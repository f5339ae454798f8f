#include "isrescuepage.h"

#include "bulletline.h"

#include <QPainter>

IsRescuePage::IsRescuePage(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
{
    auto* title = new QLabel(tr("The game is already installed."), this);
    title->setStyleSheet(QStringLiteral("font: 12pt; color: #ffffff; border:none;"));
    title->setGeometry(29, 17, 410, title->fontMetrics().height());
    auto* method = new QLabel(tr("Please select an installation method."), this);
    method->setStyleSheet(QStringLiteral("font: 9pt; color: #878b97; border:none;"));
    method->move(49, 68);
    const QString dot = QStringLiteral(":/Install/resource/main/install/blit_dot.png");
    const QString style = QStringLiteral("padding-left:4px; font: 9pt; color: #878b97; border:none;");
    (new BulletLine(tr("The game is already installed, You can update or reinstall."), dot, style, this))
        ->place(49, 98, 410);
    (new BulletLine(tr("If you are updating an already-installed games, The installation time can be shortened."),
                    dot, style, this))
        ->place(49, 118, 410);
}

void IsRescuePage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(29, 50), QPoint(468, 151)), QColor(QStringLiteral("#222530")));
    painter.fillRect(QRect(QPoint(30, 51), QPoint(467, 150)), QColor(QStringLiteral("#30343f")));
}
