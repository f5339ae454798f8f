#include "qgamecarditem.h"

#include "gamelibrarysource.h"

#include "client/core/records/gamedata.h"
#include "client/widgets/qimagecachelabel.h"

#include <QLabel>
#include <QMouseEvent>

QGameCardItem::QGameCardItem(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
    , m_picture(new QImageCacheLabel(this))
    , m_name(new QLabel(this))
    , m_state(new QLabel(this))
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
    refresh();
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
    m_state->setText(game->installInfo().installed ? tr("Installed") : tr("Not installed"));
    const QString picture = game->catalogue() ? game->catalogue()->clientListImg : QString();
    if (!picture.isEmpty())
        m_picture->setImageUrl(picture);
}

void QGameCardItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked(m_gameCode);
    QWidget::mouseReleaseEvent(event);
}
