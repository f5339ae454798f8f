#include "qgamelibrarycard.h"

#include "gamelibrarysource.h"
#include "qgamecarditem.h"

#include "client/records/gamedata.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int kTop = 80;
constexpr int kSide = 40;

} // namespace

QGameLibraryCard::QGameLibraryCard(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(tr("My Games"), this))
    , m_scroll(new QScrollArea(this))
    , m_grid(new QWidget)
    , m_layout(new QGridLayout(m_grid))
{
    setObjectName(QStringLiteral("QGameLibraryCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#QGameLibraryCard{background:#1d2027;}"));
    m_title->setStyleSheet(QStringLiteral("background:transparent; color:#ffffff; font-size:16pt; font-weight:bold;"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;} QScrollArea > QWidget > QWidget{background:transparent;}"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(16);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_grid);
}

QStringList QGameLibraryCard::gameCodes() const
{
    QStringList codes;
    for (const QGameCardItem* card : m_cards)
        codes << card->gameCode();
    return codes;
}

QGameCardItem* QGameLibraryCard::card(const QString& gameCode) const
{
    for (QGameCardItem* card : m_cards) {
        if (card->gameCode() == gameCode)
            return card;
    }
    return nullptr;
}

bool QGameLibraryCard::addGame(QString gameCode)
{
    HvType_Game::GameData* game = GameLibrarySource::record(gameCode);
    if (!game || card(gameCode))
        return false;
    auto* item = new QGameCardItem(gameCode, m_grid);
    connect(item, &QGameCardItem::clicked, this, &QGameLibraryCard::signalShowGamePage);
    connect(game, &HvType_Game::GameData::signalInstallInfoChanged, item, &QGameCardItem::refresh);
    m_cards.append(item);
    relayout();
    return true;
}

void QGameLibraryCard::removeGame(QString gameCode)
{
    QGameCardItem* item = card(gameCode);
    if (!item)
        return;
    m_cards.removeOne(item);
    item->deleteLater();
    relayout();
}

void QGameLibraryCard::relayout()
{
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    for (int i = 0; i < m_cards.size(); ++i)
        m_layout->addWidget(m_cards.at(i), i / kColumns, i % kColumns);
}

void QGameLibraryCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(kSide, kTop, width() - 2 * kSide, 30);
    m_scroll->setGeometry(kSide, kTop + 44, width() - 2 * kSide, height() - kTop - 60);
}
