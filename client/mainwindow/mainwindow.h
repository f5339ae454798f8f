#pragma once

#include "desktopintegration.h"

#include "client/gameinstall/hub/mainwindowcommands.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>

class GameInstallFlow;
class GamePageDeck;
class InitNotiThread;
class NoticePanel;
class NotiWidget;
class QGamePage;
class QImageCacheLabel;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class QTitleWidget;
class TitleMenuActions;
class WindowClosing;
struct StartupValues;

// The client's one top-level window after sign-in: frameless, with a shadow band around a
// rounded panel that holds the title bar, the game library and, slid over it, the page of one
// game. It registers with the command hub as "MainWindow"; other parts drive it through its
// commands, signals and slots. The window wires its parts and answers for them: the game pages
// (GamePageDeck), the install end (GameInstallFlow), the notification list (NoticePanel), the
// title bar's menus (TitleMenuActions), what it leaves on the desktop (DesktopIntegration) and
// the steps of closing (WindowClosing).
class MainWindow : public QMainWindow, public MainWindowCommands
{
    Q_OBJECT
    Q_INTERFACES(MainWindowCommands)

public:
    // The window reads the start-up values and takes the game a "run" asked for from them;
    // they must outlive it.
    explicit MainWindow(StartupValues& startup, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window registered with the command hub, for the parts of the window that find it
    // there; null while none is.
    static MainWindow* registered();

    // Start-up steps that reach outside the window, taken by whoever starts the client, never
    // by making a window: the hvzu:// handler and the crash reporter (which the window's end
    // takes down again).
    void registerUrlProtocol();
    void installCrashReport();
    void startMessenger();
    void restartTokenTimer();

    // For the parts that look inside.
    QTitleWidget* titleWidget() const { return m_titleWidget; }
    QGamePage* currentGamePage() const;
    QMap<QString, QGamePage*> gamePages() const;
    QStackedWidget* gamePageStack() const { return m_gamePageStack; }
    QStackedWidget* libraryStack() const { return m_libraryStack; }
    NotiWidget* notiWidget() const;
    QString runningGameCode() const;
    bool isFirstShowPending() const { return m_firstShow; }
    bool desktopShortcutWanted() const;
    bool startMenuShortcutWanted() const;

    using Shortcut = DesktopIntegration::Shortcut;
    static Shortcut shortcutFor(const QString& gameNumber, const QString& iconFile)
    {
        return DesktopIntegration::shortcutFor(gameNumber, iconFile);
    }

    static constexpr int kShadow = 7;
    static constexpr int kAliveMs = 300000;
    static constexpr int kTokenCheckMs = 900000;
    static constexpr int kSlideMs = 800;
    static constexpr int kStartDelayMs = 100;

signals:
    void logoutRequired();
    void signalEnableNavNext(bool bEnable);
    void signalEnableNavPrev(bool bEnable);
    void signalQuit();
    void signalCloseSplash();
    void signalPopupGameWidget(QString gameCode);
    void signalCloseGamePageWidget(bool bHideSideWidget);
    void signalHideUdateState(bool bHide, QString gameCode);
    void signalInitMyInfo();
    void signalSystemClose();
    void signalGotoGameHomepage(QString gameCode);
    void signalbuttonClickedNoti();
    void signalChangedUserName(QString nick);
    void signalChangedUserImage(QString image);
    void signalCloseChildrenWidget();
    void signalShowGamePage(QString gameCode);

public slots:
    void onCashCharge();
    void onMyInfo();
    void onMyTimeline();
    void onMyCash();
    void onGameHomePage(QString gameCode);
    void onGameCardLink(QString gameCode, QString cardNo);
    void menuSystemLogout();
    void menuSystemSetting();
    void menuSystemClose();
    void clickedFirstInstall(QString gameNumber, int version, bool shortcut, bool startmenu, int rescue = 0) override;
    bool checkPurchase(QString gameNumber);
    void setNotiCount(int count) override;
    void onUserRestricted() override;
    void slotCheckLauncherToken();
    void showMainWindow(bool bTopMost = true);
    bool closeMainWindow() override;
    void setNotiMemoRead();
    void setNotiNotiReadAll();
    void setNotiNotiRead(qint64 sq);
    // The notification list closed or lost the focus; its badge is counted again.
    void onFocusOutNotiWidget();
    void onUpdateNotiCount(int type);
    // The window is shown again for a new session: its content is loaded anew.
    void eventFullyLoadedMainWindow();
    void activeFriendReqMsgBox(QString jid, QString nick);
    void makeSymbolicLink(QString gameNumber, QString filePath);
    void onGameMaintenance(QString gameNumber) override;
    void onDeleteGame(QString gameNumber) override;
    void refreshGameContent();
    void checkClientAlive();

    // What the command hub and the push interpreter ask.
    void requireLogout() override { emit logoutRequired(); }
    void rejectWithChildren(QDialog* dialog) override;
    void quitClient() override { emit signalQuit(); }
    void changeUserName(QString nickname) override { emit signalChangedUserName(nickname); }
    void changeUserImage(QString address) override { emit signalChangedUserImage(address); }
    bool isFullScreenAppActive() const override;
    void showNotify(QString title, QString text, QString link, int msec) override;
    void requestMemoCount(qint64 memberNo) override;
    void requestMemoList(qint64 memberNo, int startIdx, int rows) override;
    void resetMemos(bool all) override;
    int memoNewCount(int type) const override;
    int memoUnreadCount(int type) const override;
    int memoUnreadTotal() const override;
    void addFriendRequest(QString senderId, QString nickname, qint64 timeSecs) override;

private slots:
    void onShowGamePage(QString gameCode);
    // Raises the window on the game's page and, when the game is installed, starts it.
    void openGameFromShortcut(QString gameCode);
    void onFinishInitGame();
    void onAlertGameToMessenger();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void makeParts();
    void connectSignals();
    void startLoaders();
    void awaitLoaders();

    StartupValues& m_startup;
    QWidget* m_central = nullptr;
    QTitleWidget* m_titleWidget = nullptr;
    QStackedWidget* m_gamePageStack = nullptr;
    QStackedWidget* m_libraryStack = nullptr;
    QStackedLayout* m_stackLayout = nullptr;
    QWidget* m_contentBG = nullptr;
    QImageCacheLabel* m_loadingLabel = nullptr;
    bool m_firstShow = true;
    // The parts, children of the window, made after its widgets so that they outlive them.
    DesktopIntegration* m_desktop = nullptr;
    GamePageDeck* m_pages = nullptr;
    GameInstallFlow* m_install = nullptr;
    NoticePanel* m_notices = nullptr;
    TitleMenuActions* m_menus = nullptr;
    WindowClosing* m_closing = nullptr;
    QTimer* m_tokenTimer = nullptr;
    QTimer* m_aliveTimer = nullptr;
    // Awaited when the window goes, so that no loader outlives the session it loads for.
    QList<QPointer<InitNotiThread>> m_notiLoaders;
};
bool isFullScreenAppActive();
