#include "qgamecarditem.h"

#include "gamelibrarysource.h"
#include "gamemaintenance.h"

#include "client/records/gamedata.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/webapi/webapigame.h"

#include <QDateTime>
#include "client/widgets/qimagecachelabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>

QGameCardItem::QGameCardItem(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
    , m_picture(new QImageCacheLabel(this))
    , m_name(new QLabel(this))
    , m_state(new QLabel(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("QGameCardItem"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#QGameCardItem{background:#2b2f38; border:1px solid #3a3f4a; border-radius:4px;}"
                                 "QWidget#QGameCardItem:hover{border:1px solid #f0562d;}"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    m_picture->setGeometry(1, 1, kWidth - 2, kHeight - 44);
    m_picture->setScaledContents(true);
    m_picture->setStyleSheet(QStringLiteral("background:#1d2027; border:none;"));
    // Names come from the catalogue: always plain text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setGeometry(10, kHeight - 40, kWidth - 20, 20);
    m_name->setStyleSheet(QStringLiteral("background:transparent; border:none; color:#ffffff; font-size:10pt; font-weight:bold;"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setGeometry(10, kHeight - 20, kWidth - 20, 16);
    m_state->setStyleSheet(QStringLiteral("background:transparent; border:none; color:#a2a2a2; font-size:8pt;"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setGeometry(1, kHeight - 47, kWidth - 2, 4);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{background:#1d2027; border:none;} QProgressBar::chunk{background:#f0562d;}"));
    m_bar->hide();
    ToviInfoManager* jobs = &ToviInfoManager::Instance();
    connect(jobs, &ToviInfoManager::signal_progressChanged, this, [this](const QString& code) {
        if (code == m_gameCode)
            refresh();
    });
    refresh();
    QString unused;
    WebapiGame::Instance().getMaintenance(m_gameCode, unused, this, "onGetGameMaintenanceRes");
}

void QGameCardItem::onGetGameMaintenanceRes(QString reply)
{
    if (reply.isEmpty())
        return;
    m_maintenance = GameMaintenance::fromReply(reply, QDateTime::currentDateTime()).active;
    refresh();
}

QString QGameCardItem::stateText() const
{
    return m_state->text();
}

bool QGameCardItem::isProgressShown() const
{
    return !m_bar->isHidden();
}

int QGameCardItem::progressValue() const
{
    return m_bar->value();
}

QString QGameCardItem::nameText() const
{
    return m_name->text();
}

void QGameCardItem::refresh()
{
    const HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    m_name->setText(GameLibrarySource::gameName(m_gameCode));
    if (!game)
        return;
    const ToviInfoManager& jobs = ToviInfoManager::Instance();
    const bool running = game->installInfo().patching && jobs.hasProgress(m_gameCode);
    if (running) {
        const PatchProgress progress = jobs.progress(m_gameCode);
        m_state->setText(progress.shortText());
        m_bar->setValue(progress.percentage());
    } else if (m_maintenance) {
        m_state->setText(tr("Under maintenance"));
    } else if (game->installInfo().installed) {
        m_state->setText(tr("Installed"));
    } else {
        m_state->setText(tr("Not installed"));
    }
    m_bar->setVisible(running);
    const QString picture = game->catalogue() ? GameLibrarySource::webAddress(game->catalogue()->clientListImg) : QString();
    m_placeholder = picture.isEmpty();
    m_picture->setVisible(!m_placeholder);
    if (!m_placeholder)
        m_picture->setImageUrl(picture);
    update();
}

void QGameCardItem::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_placeholder)
        return;
    // No picture from the catalogue: a drawn cover with the game's initial, never a blank box.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area(1, 1, kWidth - 2, kHeight - 44);
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, QColor(0x3a, 0x3f, 0x4a));
    fill.setColorAt(1, QColor(0x23, 0x26, 0x2e));
    painter.fillRect(area, fill);
    const QString name = m_name->text().trimmed();
    painter.setPen(QColor(0xf0, 0x56, 0x2d));
    QFont font = painter.font();
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter, name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
}

void QGameCardItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked(m_gameCode);
    QWidget::mouseReleaseEvent(event);
}
