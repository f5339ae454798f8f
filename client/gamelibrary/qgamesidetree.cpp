#include "qgamesidetree.h"

#include "gamelibrarysource.h"

#include "client/records/gamedata.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace {

constexpr int kCodeRole = Qt::UserRole + 1;

} // namespace

QGameSideTree::QGameSideTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(0);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QTreeWidget{background:#16181d; border:none; color:#a2a2a2; font-size:9pt;}"
                                 "QTreeWidget::item{height:34px; padding-left:14px; border-left:2px solid transparent;}"
                                 "QTreeWidget::item:hover{background:#23262e; color:#ffffff;}"
                                 "QTreeWidget::item:selected{background:#2b2f38; color:#ffffff; border-left:2px solid #f0562d;}"));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        emit signalPopupGameWidget(item->data(0, kCodeRole).toString());
    });
}

void QGameSideTree::reload(const QString& currentGame)
{
    clear();
    QList<HvType_Game::GameData*> games = GameLibrarySource::gameList();
    std::stable_sort(games.begin(), games.end(), [](const HvType_Game::GameData* a, const HvType_Game::GameData* b) {
        return a->installInfo().installed && !b->installInfo().installed;
    });
    for (const HvType_Game::GameData* game : games) {
        auto* item = new QTreeWidgetItem(this);
        // Catalogue names are shown as plain text by the item itself.
        item->setText(0, GameLibrarySource::gameName(game->gameCode()));
        item->setData(0, kCodeRole, game->gameCode());
        if (game->gameCode() == currentGame)
            setCurrentItem(item);
    }
}

void QGameSideTree::setProgressMark(const QString& gameCode, int percentage)
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        if (item->data(0, kCodeRole).toString() != gameCode)
            continue;
        const QString name = GameLibrarySource::gameName(gameCode);
        item->setText(0, percentage < 0 ? name : QStringLiteral("%1   \u2193 %2%").arg(name).arg(percentage));
    }
}

QString QGameSideTree::rowText(const QString& gameCode) const
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = topLevelItem(row);
        if (item->data(0, kCodeRole).toString() == gameCode)
            return item->text(0);
    }
    return QString();
}

QString QGameSideTree::gameAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kCodeRole).toString() : QString();
}

QMenu* QGameSideTree::makeContextMenu(const QString& gameCode, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setStyleSheet(QStringLiteral("QMenu{background:#ffffff; border:1px solid #000; color:#666666; font:9pt;}"
                                       "QMenu::item{padding:4px 15px;} QMenu::item:selected{background:#f6f6f6; color:#333333;}"));
    const HvType_Game::GameData* game = GameLibrarySource::record(gameCode);
    const bool installed = game && game->installInfo().installed;
    connect(menu->addAction(installed ? tr("Play") : tr("Install")), &QAction::triggered, this,
            [this, gameCode] { emit playRequested(gameCode); });
    connect(menu->addAction(tr("Game Home")), &QAction::triggered, this, [this, gameCode] { emit homeRequested(gameCode); });
    if (installed) {
        connect(menu->addAction(tr("Create Desktop Shortcut")), &QAction::triggered, this,
                [this, gameCode] { emit shortcutRequested(gameCode); });
        menu->addSeparator();
        connect(menu->addAction(tr("Delete Game")), &QAction::triggered, this,
                [this, gameCode] { emit deleteRequested(gameCode); });
    }
    return menu;
}

void QGameSideTree::contextMenuEvent(QContextMenuEvent* event)
{
    const QTreeWidgetItem* item = itemAt(event->pos());
    if (!item)
        return;
    QMenu* menu = makeContextMenu(item->data(0, kCodeRole).toString(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
