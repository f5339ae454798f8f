#include "gamepagedeck.h"

#include "desktopintegration.h"
#include "mainwindow.h"
#include "mainwindowsession.h"

#include "client/records/gamedata.h"
#include "client/core/textlog.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/widgets/qimagecachelabel.h"
#include "client/widgets/qzupopupbox.h"

#include <QPropertyAnimation>
#include <QStackedWidget>

GamePageDeck::GamePageDeck(MainWindow& window, DesktopIntegration& desktop, const Parts& parts)
    : QObject(&window)
    , m_window(window)
    , m_desktop(desktop)
    , m_central(parts.central)
    , m_gamePageStack(parts.pageStack)
    , m_libraryStack(parts.libraryStack)
    , m_loadingLabel(parts.loadingLabel)
{
}

void GamePageDeck::openGameFromShortcut(const QString& gameCode)
{
    const HvType_Game::GameData* game = GameLibrarySource::record(gameCode);
    if (!game)
        return;
    m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
    showGamePage(gameCode);
    QGamePage* page = m_gamePages.value(gameCode, nullptr);
    if (page && game->installInfo().installed && page->playState() == PlayButtonState::Play)
        page->getGameMaintenance(true);
}

void GamePageDeck::showGamePage(QString gameCode)
{
    writeTextLog(QStringLiteral("MainWindow::onShowGamePage    gameCode=%1").arg(gameCode));
    const QMap<QString, HvType_Game::GameData*> games = GameLibrarySource::games();
    if (games.isEmpty()) {
        QZupopupBox box(QObject::tr("Game Not Found"), QObject::tr("Failed to retrieve Game Data. QUARN will be closed."), &m_window,
                        true);
        box.addButton(1, QObject::tr("Ok"));
        box.setDefaultButton(QObject::tr("Ok"));
        box.exec();
        if (m_window.closeMainWindow())
            m_window.quitClient();
        return;
    }
    if (games.size() == 1)
        gameCode = games.firstKey();
    if (!gameCode.isEmpty() && games.value(gameCode, nullptr)) {
        if (m_gamePages.contains(gameCode)) {
            m_currentGamePage = m_gamePages.value(gameCode);
        } else {
            m_currentGamePage = new QGamePage(gameCode, m_central);
            m_gamePages.insert(gameCode, m_currentGamePage);
            m_gamePageStack->addWidget(m_currentGamePage);
            connectPage(m_currentGamePage);
        }
        m_gamePageStack->setCurrentWidget(m_currentGamePage);
        stopLoadingLabel();
        if (m_gamePageStack->isHidden())
            slideGamePage(true);
        return;
    }
    stopLoadingLabel();
    if (m_gamePageStack->isVisible())
        slideGamePage(false);
}

void GamePageDeck::connectPage(QGamePage* page)
{
    MainWindow* window = &m_window;
    connect(page, &QGamePage::signalPopupGameWidget, window, &MainWindow::signalPopupGameWidget);
    connect(page, &QGamePage::signalShowGamePage, window, &MainWindow::signalShowGamePage, Qt::QueuedConnection);
    connect(page, &QGamePage::signalCloseGamePageWidget, window, &MainWindow::signalCloseGamePageWidget);
    connect(page, &QGamePage::signalHideUdateState, window, &MainWindow::signalHideUdateState);
    connect(page, &QGamePage::signalPlayGame, this, [](const QString& code) {
        if (MainWindowSession::hooks().checkGamePlay)
            MainWindowSession::hooks().checkGamePlay(code);
    });
    // The same question and the same road as the delete command.
    connect(page, &QGamePage::signalDeleteGame, this, [](const QString& code) { CommandFacade::Instance().deleteGame(code); });
    connect(page, &QGamePage::signalMakeShortcut, this, [this](const QString& code) { m_desktop.makeDesktopShortcut(code); });
}

void GamePageDeck::stopLoadingLabel()
{
    if (!m_loadingLabel)
        return;
    m_loadingLabel->stopAnimation();
    m_loadingLabel->hide();
}

void GamePageDeck::slideGamePage(bool in)
{
    const QRect r = m_libraryStack->rect();
    const QRect aside = r.translated(r.width(), 0);
    auto* animation = new QPropertyAnimation(m_gamePageStack, "geometry", m_gamePageStack);
    animation->setDuration(MainWindow::kSlideMs);
    animation->setStartValue(in ? aside : r);
    animation->setEndValue(in ? r : aside);
    animation->setEasingCurve(in ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    if (in)
        m_gamePageStack->show();
    else
        connect(animation, &QPropertyAnimation::finished, m_gamePageStack, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void GamePageDeck::onGameStart(const QString& gameNumber)
{
    m_runningGameCode = gameNumber;
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr)) {
        page->setGamingNow(true);
        m_window.showMinimized();
    }
}

void GamePageDeck::onGameEnd(const QString& gameNumber)
{
    m_runningGameCode.clear();
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr)) {
        page->setGamingNow(false);
        m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_window.show();
    }
}

void GamePageDeck::onGameMaintenance(const QString& gameNumber)
{
    if (QGamePage* page = m_gamePages.value(gameNumber, nullptr))
        page->getGameMaintenance(false);
}

void GamePageDeck::onDeleteGame(const QString& gameNumber)
{
    QGamePage* page = m_gamePages.value(gameNumber, nullptr);
    HvType_Game::GameData* game = GameLibrarySource::record(gameNumber);
    if (!game)
        return;
    // The card and the side list follow the record even when no page is open.
    game->clearInstallInfo();
    ToviInfoManager::Instance().clearProgress(gameNumber);
    if (page)
        page->updatePlayBtnStatus();
}

void GamePageDeck::refreshGameContent()
{
    const QMap<QString, QGamePage*> pages = m_gamePages;
    for (QGamePage* page : pages) {
        if (page)
            emit page->updateGameContents();
    }
}

void GamePageDeck::releasePages()
{
    for (QGamePage* page : qAsConst(m_gamePages)) {
        if (page)
            page->deleteLater();
    }
    m_gamePages.clear();
    m_currentGamePage = nullptr;
}
