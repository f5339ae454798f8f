#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class DesktopIntegration;
class MainWindow;
class QGamePage;
class QImageCacheLabel;
class QStackedWidget;
class QWidget;

// The pages of the games, one per game and made on first show, slid over the library in a
// stack of their own; and what a running game, a maintenance notice or a deleted game changes
// on them.
class GamePageDeck : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget* central = nullptr;             // the parent of the pages
        QStackedWidget* pageStack = nullptr;    // where they are shown
        QStackedWidget* libraryStack = nullptr; // what they slide over
        QImageCacheLabel* loadingLabel = nullptr;
    };
    // The window and the shortcut maker must outlive the deck.
    GamePageDeck(MainWindow& window, DesktopIntegration& desktop, const Parts& parts);

    QGamePage* currentPage() const { return m_currentGamePage; }
    QGamePage* page(const QString& gameCode) const { return m_gamePages.value(gameCode, nullptr); }
    QMap<QString, QGamePage*> pages() const { return m_gamePages; }
    QString runningGameCode() const { return m_runningGameCode; }

    // Shows the game's page, the only game's when there is one, or slides the pages away for
    // an unknown code; without any game the client cannot go on and ends.
    void showGamePage(QString gameCode);
    void openGameFromShortcut(const QString& gameCode);
    void onGameStart(const QString& gameNumber);
    void onGameEnd(const QString& gameNumber);
    void onGameMaintenance(const QString& gameNumber);
    void onDeleteGame(const QString& gameNumber);
    void refreshGameContent();
    // The window goes: its pages go with it.
    void releasePages();

private:
    void connectPage(QGamePage* page);
    void slideGamePage(bool in);
    void stopLoadingLabel();

    MainWindow& m_window;
    DesktopIntegration& m_desktop;
    QWidget* const m_central;
    QStackedWidget* const m_gamePageStack;
    QStackedWidget* const m_libraryStack;
    QImageCacheLabel* const m_loadingLabel;
    QGamePage* m_currentGamePage = nullptr;
    QMap<QString, QGamePage*> m_gamePages;
    QString m_runningGameCode;
};
