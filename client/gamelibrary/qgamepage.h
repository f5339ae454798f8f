#pragma once

#include "playbuttonstate.h"

#include "client/gameinstall/install/patchprogress.h"

#include <QElapsedTimer>

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAniProgressBar;
class QGameSideTree;
class QImageCacheLabel;
class QLabel;
class QPushButton;
class QTimer;

// The page of one game: the side list of the member's games, the game's picture, name and
// description, the maintenance notice, the patch progress and the play button, which offers
// install, update, play, pause or resume as the game's state asks. The page follows the patch
// job manager's signals for its game.
class QGamePage : public QWidget
{
    Q_OBJECT

public:
    QGamePage(const QString& gameCode, QWidget* parent = nullptr);
    ~QGamePage() override;

    QString gameCode() const { return m_gameCode; }
    PlayButtonState playState() const { return m_state; }
    QPushButton* playButton() const { return m_playButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    const PatchProgress& patchProgress() const { return m_patch; }
    bool isProgressShown() const;
    bool isUnderMaintenance() const { return m_maintenance; }
    bool isLoading() const;
    QString progressText() const;
    QString maintenanceText() const;
    // "Last played ... · Played for ..." from the play log; empty before the first play.
    QString playLogText() const;
    QStringList bannerTexts() const;
    QStringList timelineTexts() const;
    // The version line under the game's name; empty until the platform's version list is in.
    QString versionText() const { return m_versionText; }
    QGameSideTree* sideTree() const { return m_sideTree; }

    // How long the page waits for a started game to connect before it offers play again.
    static constexpr int kStartWatchMs = 30000;

public slots:
    void showLoading();
    void updatePlayBtnStatus();
    // True when the reply puts the game under maintenance; shows or hides the notice.
    bool parseGameMaintenanceRes(QString reply);
    // Asks the platform; with bGamePlay the game is asked to start when it is not under
    // maintenance.
    void getGameMaintenance(bool bGamePlay);
    // The answer to the question the page asks when it is made.
    void onGetGameMaintenanceRes(QString reply);
    // The answer asked for before playing: the game starts when it is not under maintenance.
    void finishedGetGameMaintenanceAndPlay(QString reply);
    // The answers to the banner and timeline questions the page asks when it is made.
    void finishedGetGamePromotion(QString reply);
    void finishedGetGameTimeline(QString reply);
    // The platform's live versions of the member's games, asked for whenever the page loads.
    void onFinishedAllLiveVersions(QString reply);
    void setGamingNow(bool bGaming);
    void startTimerSWPlayStaus();

    // The patch job manager's signals.
    void setTextPatchSlot(QString gameCode, int state, int progress, qint64 downSize, qint64 maxSize);
    void finishPatch(QString gameCode, int version, QString exeName, QString exeArgs);
    void pausePatch(QString gameCode, bool isPause);
    void cancelPatch(bool downloadingFail);

signals:
    void updateGameContents();
    // The member asked to install, update or play the game.
    void signalPlayGame(QString gameCode);
    void signalPopupGameWidget(QString gameCode);
    // Another game was chosen in the side list; its page should come into view.
    void signalShowGamePage(QString gameCode);
    void signalCloseGamePageWidget(bool bHideSideWidget);
    void signalHideUdateState(bool bHide, QString gameCode);
    void signalDeleteGame(QString gameCode);
    void signalMakeShortcut(QString gameCode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContents();
    void reloadContents();
    void showPlayLog();
    void showInfoLine();
    void readInstallState();
    void connectPatchManager();
    void onPlayClicked();
    void hideProgress();
    void showProgress();
    void onProgressChanged(const QString& gameCode);
    void onCancelClicked();
    void stopLoading();

    QString m_gameCode;
    QGameSideTree* m_sideTree;
    QImageCacheLabel* m_picture;
    QLabel* m_name;
    QLabel* m_info;
    QLabel* m_desc;
    QLabel* m_playLog;
    QImageCacheLabel* m_banner;
    QLabel* m_bannerTitle;
    QList<QImageCacheLabel*> m_postPictures;
    QList<QLabel*> m_postTexts;
    QStringList m_bannerTexts;
    QString m_versionText;
    QLabel* m_maintenanceLabel;
    QAniProgressBar* m_progress;
    QLabel* m_progressLabel;
    QPushButton* m_playButton;
    QPushButton* m_cancelButton;
    PatchProgress m_patch;
    QElapsedTimer m_clock;
    QImageCacheLabel* m_loading;
    QTimer* m_startWatch;
    PlayButtonState m_state = PlayButtonState::Install;
    bool m_maintenance = false;
    bool m_gaming = false;
    bool m_needsUpdate = false;
};
