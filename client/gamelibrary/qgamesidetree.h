#pragma once

#include <QString>
#include <QTreeWidget>

class QMenu;

// The list of the member's games beside a game page, installed games first. A click on a row
// reports the game; the context menu offers play, the game's home page, a desktop shortcut
// and deletion (installed games only).
class QGameSideTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QGameSideTree(QWidget* parent = nullptr);

    // Rebuilds the rows from the game library, marking the current game.
    void reload(const QString& currentGame);
    // Marks the game's row with the percentage of its running job; -1 takes the mark away.
    void setProgressMark(const QString& gameCode, int percentage);
    QString rowText(const QString& gameCode) const;
    QString gameAt(int row) const;
    // The context menu of a game, built afresh each time it is asked for.
    QMenu* makeContextMenu(const QString& gameCode, QWidget* parent);

signals:
    void signalPopupGameWidget(QString gameCode);
    void playRequested(QString gameCode);
    void homeRequested(QString gameCode);
    void shortcutRequested(QString gameCode);
    void deleteRequested(QString gameCode);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
