#include "qgamepage.h"

#include "client/gameinstall/hub/commandfacade.h"

#include "gamelibrarysource.h"
#include "gamemaintenance.h"
#include "gamepagecontent.h"
#include "qgamelibrary.h"
#include "qgamesidetree.h"

#include "client/records/gamedata.h"
#include "client/records/gamemap.h"
#include "client/core/soundconstants.h"
#include "client/gameinstall/install/gametempinstallinfo.h"
#include "client/gameinstall/install/installedgames.h"
#include "platform/audio/soundeffect.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/webapi/webapigame.h"
#include "client/widgets/qaniprogressbar.h"
#include "client/widgets/qimagecachelabel.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kSideWidth = 220;
constexpr int kTitleHeight = 62;
constexpr int kTimelineRows = 3;

QLabel* plainLabel(QWidget* parent, const QString& style)
{
    auto* label = new QLabel(parent);
    // Catalogue and maintenance texts come from the platform.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

} // namespace

QGamePage::QGamePage(const QString& gameCode, QWidget* parent)
    : QWidget(parent)
    , m_gameCode(gameCode)
    , m_sideTree(new QGameSideTree(this))
    , m_picture(new QImageCacheLabel(this))
    , m_name(plainLabel(this, QStringLiteral("background:transparent; color:#ffffff; font-size:22pt; font-weight:bold;")))
    , m_info(plainLabel(this, QStringLiteral("background:transparent; color:#a2a2a2; font-size:9pt;")))
    , m_desc(plainLabel(this, QStringLiteral("background:transparent; color:#dddddd; font-size:10pt;")))
    , m_playLog(plainLabel(this, QStringLiteral("background:transparent; color:#a2a2a2; font-size:9pt;")))
    , m_banner(new QImageCacheLabel(this))
    , m_bannerTitle(plainLabel(this, QStringLiteral("background:rgba(0,0,0,140); color:#ffffff; font-size:10pt; padding:4px 8px;")))
    , m_maintenanceLabel(plainLabel(this, QStringLiteral("background:#c0392b; color:#ffffff; font-size:10pt; padding:6px 12px;")))
    , m_progress(new QAniProgressBar(this))
    , m_progressLabel(plainLabel(this, QStringLiteral("background:transparent; color:#ffffff; font-size:9pt;")))
    , m_playButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_loading(new QImageCacheLabel(this))
    , m_startWatch(new QTimer(this))
{
    buildContents();
    GameTempInstallInfo().loadInstallInfo(m_gameCode);
    readInstallState();
    reloadContents();
    connectPatchManager();
    connect(this, &QGamePage::updateGameContents, this, &QGamePage::reloadContents);
    if (HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode)) {
        connect(game, &HvType_Game::GameData::signalInstallInfoChanged, this, &QGamePage::updatePlayBtnStatus);
        connect(game, &HvType_Game::GameData::signalDataLogChanged, this, &QGamePage::showPlayLog);
    }
    updatePlayBtnStatus();
}

QGamePage::~QGamePage()
{
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (jobs.hasPatch(m_gameCode))
        jobs.removePatchInfo(m_gameCode);
}

void QGamePage::buildContents()
{
    setObjectName(QStringLiteral("QGamePage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#QGamePage{background:#1d2027;}"));
    m_picture->setScaledContents(true);
    m_picture->setStyleSheet(QStringLiteral("background:#23262e; border:none;"));
    m_desc->setWordWrap(true);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_maintenanceLabel->setWordWrap(true);
    m_maintenanceLabel->hide();
    m_progress->setRange(0, 100);
    m_progress->setImages(QStringLiteral(":/GamePage/resource/gamepage/progress_bg.png"),
                          QStringLiteral(":/GamePage/resource/gamepage/progress_on.png"),
                          QStringLiteral(":/GamePage/resource/gamepage/progress_effect_on.png"));
    m_progress->hide();
    m_progressLabel->hide();
    m_playButton->setCursor(Qt::PointingHandCursor);
    m_playButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:#f0562d; color:#ffffff; border:none; border-radius:3px; font-size:14pt; font-weight:bold;}"
        "QPushButton:hover{background:#ff6a42;} QPushButton:pressed{background:#d04a26;}"
        "QPushButton:disabled{background:#555a66; color:#c8c8c8;}"));
    connect(m_playButton, &QPushButton::clicked, this, &QGamePage::onPlayClicked);
    m_cancelButton->setCursor(Qt::PointingHandCursor);
    m_cancelButton->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent; color:#dddddd; border:1px solid #555a66; border-radius:3px; font-size:9pt;}"
        "QPushButton:hover{color:#ffffff; border-color:#a2a2a2;}"));
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &QGamePage::onCancelClicked);
    m_clock.start();
    m_loading->setFixedSize(100, 100);
    m_loading->setStyleSheet(QStringLiteral("background:transparent; border:none;"));
    m_loading->hide();
    m_startWatch->setSingleShot(true);
    m_startWatch->setInterval(kStartWatchMs);
    connect(m_startWatch, &QTimer::timeout, this, &QGamePage::updatePlayBtnStatus);
    connect(m_sideTree, &QGameSideTree::signalPopupGameWidget, this, [this](const QString& code) {
        emit signalPopupGameWidget(code);
        if (code != m_gameCode)
            emit signalShowGamePage(code);
    });
    connect(m_sideTree, &QGameSideTree::playRequested, this, [this](const QString& code) {
        if (code == m_gameCode)
            onPlayClicked();
        else
            emit signalPlayGame(code);
    });
    connect(m_sideTree, &QGameSideTree::deleteRequested, this, [this](const QString& code) {
        emit signalHideUdateState(true, code);
        emit signalDeleteGame(code);
    });
    connect(m_sideTree, &QGameSideTree::shortcutRequested, this, &QGamePage::signalMakeShortcut);
    connect(m_sideTree, &QGameSideTree::homeRequested, this,
            [](const QString& code) { CommandFacade::Instance().gotoGameHome(code); });
    m_banner->setScaledContents(true);
    m_banner->setStyleSheet(QStringLiteral("background:#23262e; border:1px solid #3a3f4a;"));
    m_banner->hide();
    m_bannerTitle->hide();
    for (int i = 0; i < kTimelineRows; ++i) {
        auto* picture = new QImageCacheLabel(this);
        picture->setScaledContents(true);
        picture->setStyleSheet(QStringLiteral("background:#23262e; border:none;"));
        picture->hide();
        m_postPictures << picture;
        QLabel* text = plainLabel(this, QStringLiteral("background:transparent; color:#dddddd; font-size:9pt;"));
        text->setWordWrap(true);
        text->hide();
        m_postTexts << text;
    }
    // A game under maintenance shows its notice from the start, not only once play is asked.
    QString unused;
    WebapiGame& api = WebapiGame::Instance();
    api.getMaintenance(m_gameCode, unused, this, "onGetGameMaintenanceRes");
    api.getBanner(m_gameCode, unused, this, "finishedGetGamePromotion");
    api.getTimeline(m_gameCode, unused, this, "finishedGetGameTimeline");
}

void QGamePage::readInstallState()
{
    HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    if (!game)
        return;
    const HvType_Game::GameInstallInfo found = InstalledGames::sync(m_gameCode);
    HvType_Game::GameInstallInfo& info = game->installInfo();
    info.installed = found.installed;
    info.gamePath = found.gamePath;
    info.version = found.version;
    info.execName = found.execName;
    m_needsUpdate = info.installed && !info.patching && GameMap::getLiveVersion(m_gameCode, game, nullptr, nullptr);
}

void QGamePage::reloadContents()
{
    const HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    m_name->setText(GameLibrarySource::gameName(m_gameCode));
    showInfoLine();
    if (GameMap* map = GameLibrarySource::gameMap())
        map->getAllVersions(this, "onFinishedAllLiveVersions");
    if (game && game->catalogue()) {
        const HvType_Game::GameCatalogueInfo& catalogue = *game->catalogue();
        m_desc->setText(catalogue.desc);
        const QString picture = GameLibrarySource::webAddress(catalogue.gameHomeImg);
        if (!picture.isEmpty())
            m_picture->setImageUrl(picture);
    }
    m_sideTree->reload(m_gameCode);
    showPlayLog();
    stopLoading();
}

void QGamePage::showInfoLine()
{
    const HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    QStringList parts;
    if (game && game->catalogue())
        parts << game->catalogue()->genre << game->catalogue()->developer;
    parts << m_versionText;
    parts.removeAll(QString());
    m_info->setText(parts.join(QStringLiteral("  |  ")));
}

void QGamePage::onFinishedAllLiveVersions(QString reply)
{
    const QMap<QString, qint64> live = GamePageContent::liveVersions(reply);
    HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    if (!game || !live.contains(m_gameCode))
        return;
    const HvType_Game::GameInstallInfo& info = game->installInfo();
    m_versionText = GamePageContent::versionText(info.installed, info.version, live.value(m_gameCode));
    bool number = false;
    const qint64 installed = info.version.toLongLong(&number);
    if (info.installed && !info.patching && number)
        m_needsUpdate = installed < live.value(m_gameCode);
    showInfoLine();
    updatePlayBtnStatus();
}

void QGamePage::showLoading()
{
    m_loading->raise();
    m_loading->startAnimation();
    m_loading->show();
}

void QGamePage::stopLoading()
{
    m_loading->stopAnimation();
    m_loading->hide();
}

bool QGamePage::isLoading() const
{
    return m_loading->isVisible() || m_loading->isWaiting();
}

QString QGamePage::progressText() const
{
    return m_progressLabel->text();
}

void QGamePage::showPlayLog()
{
    const HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode);
    const HvType_Game::GamePlayLog log = game ? game->playLog() : HvType_Game::GamePlayLog();
    QStringList parts;
    if (log.lastPlayDate > 0) {
        const QDateTime last = QDateTime::fromMSecsSinceEpoch(log.lastPlayDate, Qt::UTC);
        parts << tr("Last played %1").arg(QGameLibrary::getElapsedTimeText(last, last.toLocalTime().offsetFromUtc()));
    }
    if (log.playTime > 0) {
        // The platform counts whole minutes.
        parts << (log.playTime < 60 ? tr("Played for %1 min").arg(log.playTime)
                                    : tr("Played for %1 h %2 min").arg(log.playTime / 60).arg(log.playTime % 60));
    }
    m_playLog->setText(parts.join(QStringLiteral("  ·  ")));
    m_playLog->setVisible(!parts.isEmpty());
}

QString QGamePage::playLogText() const
{
    return m_playLog->isHidden() ? QString() : m_playLog->text();
}

QString QGamePage::maintenanceText() const
{
    return m_maintenanceLabel->isHidden() ? QString() : m_maintenanceLabel->text();
}

void QGamePage::updatePlayBtnStatus()
{
    PlayButtonInputs inputs;
    if (const HvType_Game::GameData* game = GameLibrarySource::record(m_gameCode))
        inputs.install = game->installInfo();
    inputs.needsUpdate = m_needsUpdate;
    inputs.maintenance = m_maintenance;
    inputs.gaming = m_gaming;
    inputs.starting = m_startWatch->isActive();
    m_state = playButtonState(inputs);
    m_playButton->setText(playButtonText(m_state));
    m_playButton->setEnabled(isPlayButtonEnabled(m_state));
    m_cancelButton->setVisible(inputs.install.patching);
    m_sideTree->setProgressMark(m_gameCode, inputs.install.patching ? m_patch.percentage() : -1);
    // A cancelled job keeps its line: it tells the member what was kept.
    if (!inputs.install.patching && m_patch.stage() != PatchProgress::Stage::Cancelled)
        hideProgress();
}

bool QGamePage::parseGameMaintenanceRes(QString reply)
{
    const GameMaintenance state = GameMaintenance::fromReply(reply, QDateTime::currentDateTime());
    m_maintenance = state.active;
    if (state.active) {
        QString text = tr("This game is under maintenance.");
        if (!state.message.isEmpty())
            text += QLatin1Char(' ') + state.message;
        if (state.end.isValid())
            text += QLatin1Char(' ') + tr("Until %1").arg(state.end.toString(QStringLiteral("yyyy.MM.dd HH:mm")));
        m_maintenanceLabel->setText(text);
        m_maintenanceLabel->show();
        m_maintenanceLabel->raise();
    } else {
        m_maintenanceLabel->hide();
    }
    updatePlayBtnStatus();
    return state.active;
}

void QGamePage::getGameMaintenance(bool bGamePlay)
{
    // Answered on this thread later, so a slow platform never freezes the page.
    QString unused;
    WebapiGame::Instance().getMaintenance(m_gameCode, unused, this,
                                          bGamePlay ? "finishedGetGameMaintenanceAndPlay" : "onGetGameMaintenanceRes");
}

void QGamePage::finishedGetGameMaintenanceAndPlay(QString reply)
{
    // No answer is no permission to play.
    if (!reply.isEmpty() && !parseGameMaintenanceRes(reply))
        emit signalPlayGame(m_gameCode);
}

void QGamePage::onGetGameMaintenanceRes(QString reply)
{
    if (!reply.isEmpty())
        parseGameMaintenanceRes(reply);
}

void QGamePage::finishedGetGamePromotion(QString reply)
{
    const QList<GamePageContent::Item> banners = GamePageContent::banners(reply);
    m_bannerTexts.clear();
    for (const GamePageContent::Item& item : banners)
        m_bannerTexts << item.text;
    if (banners.isEmpty())
        return;
    const GamePageContent::Item& first = banners.first();
    if (!first.picture.isEmpty())
        m_banner->setImageUrl(first.picture);
    m_banner->setVisible(!first.picture.isEmpty());
    m_bannerTitle->setText(first.text);
    m_bannerTitle->setVisible(!first.text.isEmpty());
    m_banner->raise();
    m_bannerTitle->raise();
}

void QGamePage::finishedGetGameTimeline(QString reply)
{
    const QList<GamePageContent::Item> posts = GamePageContent::timeline(reply);
    for (int i = 0; i < kTimelineRows; ++i) {
        const bool shown = i < posts.size();
        m_postTexts.at(i)->setVisible(shown);
        m_postPictures.at(i)->setVisible(shown && !posts.at(i).picture.isEmpty());
        if (!shown)
            continue;
        m_postTexts.at(i)->setText(posts.at(i).text);
        if (!posts.at(i).picture.isEmpty())
            m_postPictures.at(i)->setImageUrl(posts.at(i).picture);
    }
}

QStringList QGamePage::bannerTexts() const
{
    return m_bannerTexts;
}

QStringList QGamePage::timelineTexts() const
{
    QStringList texts;
    for (const QLabel* text : m_postTexts) {
        if (!text->isHidden())
            texts << text->text();
    }
    return texts;
}

void QGamePage::setGamingNow(bool bGaming)
{
    m_gaming = bGaming;
    m_startWatch->stop();
    updatePlayBtnStatus();
}

void QGamePage::startTimerSWPlayStaus()
{
    m_startWatch->start();
    updatePlayBtnStatus();
}

void QGamePage::setTextPatchSlot(QString gameCode, int, int progress, qint64 downSize, qint64 maxSize)
{
    if (gameCode != m_gameCode)
        return;
    if (m_patch.stage() == PatchProgress::Stage::Cancelled || m_patch.stage() == PatchProgress::Stage::Finished)
        m_patch = PatchProgress();
    m_patch.report(progress, downSize, maxSize, m_clock.elapsed());
    showProgress();
    updatePlayBtnStatus();
}

void QGamePage::showProgress()
{
    m_progress->setValue(m_patch.percentage());
    const bool cancelled = m_patch.stage() == PatchProgress::Stage::Cancelled;
    m_progressLabel->setText(cancelled ? tr("Install cancelled. What was downloaded is kept: installing again resumes it.")
                                       : m_patch.text());
    m_progress->setVisible(!cancelled);
    m_progressLabel->show();
}

bool QGamePage::isProgressShown() const
{
    return !m_progressLabel->isHidden();
}

void QGamePage::onProgressChanged(const QString& gameCode)
{
    const ToviInfoManager& jobs = ToviInfoManager::Instance();
    if (gameCode != m_gameCode || !jobs.hasProgress(gameCode))
        return;
    // Bytes and speed come through setTextPatchSlot; the manager adds the stage.
    const PatchProgress::Stage stage = jobs.progress(gameCode).stage();
    if (stage == m_patch.stage())
        return;
    if (stage == PatchProgress::Stage::Preparing) {
        m_patch = PatchProgress();
    } else {
        m_patch.setStage(stage);
    }
    if (stage == PatchProgress::Stage::Finished) {
        hideProgress();
        return;
    }
    showProgress();
}

void QGamePage::onCancelClicked()
{
    ToviInfoManager::Instance().cancelInstall(m_gameCode);
}

void QGamePage::finishPatch(QString gameCode, int, QString, QString)
{
    if (gameCode != m_gameCode)
        return;
    playSoundEffect(Sound::kEndUpdate, 0.5);
    m_needsUpdate = false;
    hideProgress();
    updatePlayBtnStatus();
}

void QGamePage::pausePatch(QString gameCode, bool isPause)
{
    if (gameCode != m_gameCode)
        return;
    m_patch.setPaused(isPause);
    if (isProgressShown() || isPause)
        showProgress();
    updatePlayBtnStatus();
}

void QGamePage::cancelPatch(bool)
{
    if (m_patch.stage() != PatchProgress::Stage::Cancelled)
        hideProgress();
    updatePlayBtnStatus();
}

void QGamePage::hideProgress()
{
    m_progress->hide();
    m_progressLabel->hide();
}

void QGamePage::connectPatchManager()
{
    ToviInfoManager* jobs = &ToviInfoManager::Instance();
    connect(jobs, &ToviInfoManager::signal_setTextPatch, this, &QGamePage::setTextPatchSlot);
    connect(jobs, &ToviInfoManager::signal_finishPatch, this, &QGamePage::finishPatch);
    connect(jobs, &ToviInfoManager::signal_pausePatch, this, &QGamePage::pausePatch);
    connect(jobs, &ToviInfoManager::signal_progressChanged, this, &QGamePage::onProgressChanged);
    connect(jobs, &ToviInfoManager::signal_cancelPatch, this, &QGamePage::cancelPatch);
}

void QGamePage::onPlayClicked()
{
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    switch (m_state) {
    case PlayButtonState::Pause:
        if (jobs.currentInstall() == m_gameCode)
            jobs.pausePatch(true);
        break;
    case PlayButtonState::Resume:
        if (!jobs.currentInstall().isEmpty() && jobs.currentInstall() != m_gameCode)
            jobs.pausePatch(true);
        jobs.setCurrentInstall(m_gameCode);
        jobs.pausePatch(false);
        break;
    case PlayButtonState::Install:
    case PlayButtonState::Update:
    case PlayButtonState::Play:
        getGameMaintenance(true);
        break;
    default:
        break;
    }
}

void QGamePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_sideTree->setGeometry(0, kTitleHeight, kSideWidth, h - kTitleHeight);
    const int left = kSideWidth;
    m_picture->setGeometry(left, kTitleHeight, w - left, (h - kTitleHeight) * 55 / 100);
    const int textLeft = left + 40;
    const int textWidth = w - textLeft - 40;
    const int below = m_picture->geometry().bottom() + 20;
    m_maintenanceLabel->setGeometry(left, kTitleHeight, w - left, 36);
    m_name->setGeometry(textLeft, below, textWidth, 40);
    m_info->setGeometry(textLeft, below + 44, textWidth, 20);
    m_playLog->setGeometry(textLeft, below + 66, textWidth - 260, 18);
    m_desc->setGeometry(textLeft, below + 90, textWidth - 260, h - below - 110);
    m_playButton->setGeometry(w - 260, below + 10, 220, 56);
    m_progress->setGeometry(w - 520, below + 80, 480, 14);
    m_progressLabel->setGeometry(w - 620, below + 98, 580, 18);
    m_cancelButton->setGeometry(w - 260, below + 124, 220, 28);
    const int pictureBottom = m_picture->geometry().bottom();
    m_banner->setGeometry(w - 400, pictureBottom - 150, 360, 120);
    m_bannerTitle->setGeometry(w - 400, pictureBottom - 58, 360, 28);
    for (int i = 0; i < m_postTexts.size(); ++i) {
        const int top = below + 164 + i * 62;
        m_postPictures.at(i)->setGeometry(w - 620, top, 96, 54);
        m_postTexts.at(i)->setGeometry(w - 512, top, 472, 54);
    }
    m_loading->move(left + (w - left - 100) / 2, kTitleHeight + (h - kTitleHeight - 100) / 2);
}
