#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QGameCardItem;
class QGridLayout;
class QLabel;
class QScrollArea;

// The library page: one card per game of the member's library, in the order they were added
// (the main window adds them in the game list's display order). Choosing a card asks for that
// game's page through signalShowGamePage, which the main window forwards as its own.
class QGameLibraryCard : public QWidget
{
    Q_OBJECT

public:
    explicit QGameLibraryCard(QWidget* parent = nullptr);

    // Game codes of the cards, in order.
    QStringList gameCodes() const;
    QGameCardItem* card(const QString& gameCode) const;

    static constexpr int kColumns = 5;

public slots:
    // False for a game the library lacks or a game already shown.
    bool addGame(QString gameCode);
    void removeGame(QString gameCode);

signals:
    void signalShowGamePage(QString gameCode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QLabel* m_title;
    QScrollArea* m_scroll;
    QWidget* m_grid;
    QGridLayout* m_layout;
    QList<QGameCardItem*> m_cards;
};
