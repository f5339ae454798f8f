#include "apptestbed.h"

#include "client/app/application.h"
#include "client/records/gamedata.h"
#include "client/core/startupvalues.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/install/installedgames.h"
#include "client/gameinstall/install/toviinfomanager.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gamelibrary/gamelibrarysource.h"
#include "client/gamelibrary/qgamecarditem.h"
#include "client/gamelibrary/qgamelibrarycard.h"
#include "client/gamelibrary/qgamepage.h"
#include "client/gamelibrary/qgamesidetree.h"
#include "client/installwizard/installdialog.h"
#include "client/installwizard/pathregisterpage.h"
#include "client/mainwindow/mainwindow.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/localcontrol/ipcprotocol.h"
#include "platform/os/registry.h"
#include "testplatform/gameversionfixture.h"

#include "tempenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using quarn::os::Registry;

namespace {

constexpr int kGame = 7;

QString gameCode()
{
    return QString::number(kGame);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the install wizard the way a member does once it is on screen: agree, keep the
// offered folder, and close the last page. The steps it saw are kept in order.
class WizardAnswerer : public QObject
{
public:
    WizardAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &WizardAnswerer::answer);
        m_timer.start(50);
    }

    QList<int> steps;
    QString offeredFolder;

private:
    void answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wizard = qobject_cast<InstallDialog*>(widget);
            if (!wizard || !wizard->isVisible())
                continue;
            const int step = wizard->step();
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
            if (step == InstallDialog::Folder && wizard->folderPage())
                offeredFolder = QDir::fromNativeSeparators(wizard->folderPage()->pathText());
            if (step == InstallDialog::Agreement || step == InstallDialog::Folder)
                wizard->mainButton()->click();
            else if (step == InstallDialog::Conclusion)
                wizard->cancelButton()->click();
        }
    }

    QTimer m_timer;
};

// A client signed in automatically as the demo member, whose library holds game 7 with its
// one live version packed by the engine's packer: the stand-in game program and a data file.
// Nothing of the game is on this computer yet; the settings name one library folder.
class PlayRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bed.env.setEnv("HVZU_PROGRAM_DIR", bed.env.programDir().toLocal8Bit());
        bed.env.setEnv("XDG_DATA_HOME", (bed.env.root() + "/data-home").toLocal8Bit());
        bed.env.setEnv("HVZU_SYSTEM_ROOT", (bed.env.root() + "/system").toLocal8Bit());
        bed.env.setEnv("HOME", bed.env.root().toLocal8Bit());
        bed.env.setEnv("XDG_DESKTOP_DIR", (bed.env.root() + "/Desktop").toLocal8Bit());

        testplatform::GameVersionFixture versions(quarn::test::binDir() + "/vexpack", bed.fixtures.path());
        const QByteArray program = readAll(quarn::test::binDir() + "/hvzu-testgame");
        ASSERT_FALSE(program.isEmpty()) << "the stand-in game is built";
        ASSERT_TRUE(versions.addVersion(kGame, 1, {{"hvzu-testgame", program}, {"data/level.pak", QByteArray(4096, 'x')}},
                                        execution()))
            << qPrintable(versions.error());

        QJsonObject member = demoAccount();
        member.insert("games", QJsonArray{kGame});
        member.insert("terms_agreed", QJsonArray{kGame});
        bed.writeAccounts({member});
        writeGames();
        bed.answerLocationQuestion();
        QDir().mkpath(library());
        bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true},
                                      {"listPath", QJsonArray{library()}}});
        WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));

        app = bed.start();
        ASSERT_TRUE(waitUntil([this] { return window() && GameLibrarySource::record(gameCode()); }))
            << "signed in, with the main window and the member's games";
        ASSERT_TRUE(app->isSignedIn());
        QMetaObject::invokeMethod(window(), "onShowGamePage", Q_ARG(QString, gameCode()));
        ASSERT_TRUE(waitUntil([this] { return page() && page()->playButton()->isEnabled(); }))
            << "the game's page is open and offers its button";
    }

    void TearDown() override
    {
        ToviInfoManager::Instance().stopAllPatches();
        // Usage records are posted without waiting; let them arrive before the platform goes.
        QTest::qWait(200);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void writeGames() const
    {
        QFile file(bed.fixtures.path() + "/games.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"games", QJsonArray{QJsonObject{
                                                 {"game_no", kGame}, {"game_name", "Test Game"},
                                                 {"game_install_dir_name", "TestGame"},
                                                 {"application_key", "gamekey"},
                                                 {"application_secret", "gamesecret"}}}}})
                       .toJson());
    }

    // The version's command line: the game writes what it receives and gives up waiting for a
    // renewal after a few seconds, which ends its run.
    QString execution() const
    {
        return QString("hvzu-testgame --out %1 --key gamekey --secret gamesecret --timeout 3000").arg(gameOutput());
    }

    QString library() const { return bed.env.root() + "/library"; }
    QString installFolder() const { return library() + "/Games/TestGame"; }
    QString gameOutput() const { return bed.env.root() + "/game.jsonl"; }
    QString registryKey() const { return InstalledGames::registryKey(gameCode()); }

    MainWindow* window() const { return qobject_cast<MainWindow*>(Application::getMainWindow()); }
    QGamePage* page() const { return window() ? window()->gamePages().value(gameCode(), nullptr) : nullptr; }
    HvType_Game::GameData* record() const { return GameLibrarySource::record(gameCode()); }

    QList<QJsonObject> gameLines() const
    {
        QList<QJsonObject> lines;
        for (const QByteArray& line : readAll(gameOutput()).split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << QJsonDocument::fromJson(line).object();
        }
        return lines;
    }

    bool waitUsage(const QString& action) const
    {
        return waitUntil([&] { return !bed.usageRecords(action).isEmpty(); }, 10000);
    }

    AppTestBed bed;
    std::unique_ptr<Application> app;
};

} // namespace

TEST_F(PlayRoad, PlayOnAGameNotInstalledInstallsItThroughTheWizardAndStartsIt)
{
    QSignalSpy finished(&ToviInfoManager::Instance(), &ToviInfoManager::signal_finishPatch);
    QSignalSpy started(&GameSocketController::Instance(), &GameSocketController::signalStartGame);
    QSignalSpy ended(&GameSocketController::Instance(), &GameSocketController::signalEndGame);
    EXPECT_FALSE(record()->installInfo().installed);
    {
        WizardAnswerer answerer;
        page()->playButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&answerer] { return answerer.steps.contains(InstallDialog::Conclusion); }, 20000));
        EXPECT_EQ(answerer.steps, (QList<int>{InstallDialog::Agreement, InstallDialog::Folder, InstallDialog::Conclusion}))
            << "the play button of a game that is not here opens the install wizard";
        EXPECT_EQ(answerer.offeredFolder, installFolder());
    }
    ASSERT_TRUE(waitUntil([&] { return finished.count() >= 1; }, 60000)) << "the job ran through the engine";
    EXPECT_EQ(finished.first().at(1).toInt(), 1) << "the live version";

    ASSERT_TRUE(ended.wait(30000) || ended.count() > 0) << "the main window started the installed game";
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(started.first().first().toString(), gameCode());

    EXPECT_TRUE(record()->installInfo().installed);
    EXPECT_FALSE(record()->installInfo().patching);
    EXPECT_EQ(Registry::dword(HKEY_CURRENT_USER, registryKey(), "Installed"), std::optional<quint32>(1));
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, registryKey(), "Version"), std::optional<QString>("1"));
    EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, registryKey(), "ExecName"), std::optional<QString>(execution()));
    EXPECT_EQ(InstalledGames::gamePath(gameCode()), installFolder());
    EXPECT_EQ(readAll(installFolder() + "/data/level.pak"), QByteArray(4096, 'x'));
    EXPECT_TRUE(QFileInfo(installFolder() + "/hvzu-testgame").isExecutable())
        << "the installed program can be started here";

    QList<QJsonObject> tokens;
    for (const QJsonObject& line : gameLines()) {
        if (line.value("kind").toInt() == IPC_AUTH_TOKEN_RES)
            tokens << line;
    }
    ASSERT_FALSE(tokens.isEmpty()) << "the game got its token";
    EXPECT_FALSE(tokens.first().value("failed").toBool());
    EXPECT_FALSE(tokens.first().value("access").toString().isEmpty());

    for (const char* action : {"game.download.success", "game.run.try", "game.end"}) {
        ASSERT_TRUE(waitUsage(action)) << action << " reached the collector";
        EXPECT_EQ(bed.usageRecords(action).last().value("environment").toString(), "live") << action;
    }
    EXPECT_EQ(bed.usageRecords("game.download.success").last().value("action_info").toObject().value("game_code"),
              gameCode());
    EXPECT_TRUE(bed.usageRecords("game.download.fail").isEmpty());
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return page()->playLogText().startsWith("Last played"); }, 15000))
        << "the page's play log follows the play that just ended: " << qPrintable(page()->playLogText());
}

TEST_F(PlayRoad, DeleteCommandDeletesTheGameOnlyWhenTheMemberConfirms)
{
    struct Row
    {
        const char* name;
        int answer;
        bool deleted;
    };
    const Row rows[] = {
        {"the member declines: files and record stay", 0, false},
        {"the member confirms: files and record go", 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir().mkpath(installFolder() + "/data");
        bed.env.writeFile("library/Games/TestGame/data/level.pak", "level");
        Registry::setDword(HKEY_CURRENT_USER, registryKey(), "Installed", 1);
        Registry::setString(HKEY_CURRENT_USER, registryKey(), "GamePath", QDir::toNativeSeparators(installFolder()));
        Registry::setString(HKEY_CURRENT_USER, registryKey(), "Version", "1");
        Registry::setString(HKEY_CURRENT_USER, registryKey(), "ExecName", "hvzu-testgame");
        record()->installInfo().installed = true;
        ASSERT_NE(page(), nullptr);
        emit page()->signalMakeShortcut(gameCode());
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        const QStringList shortcuts = QDir(desktop).entryList({"*.desktop"}, QDir::Files);
        ASSERT_EQ(shortcuts.size(), 1) << "the page made the game's desktop shortcut in " << qPrintable(desktop);
        QZupopupBox::TestScript::clear();
        QZupopupBox::TestScript::push(row.answer);
        // The same link again a moment later is the same hand-over: each row waits that out.
        QTest::qWait(HandOverLimits().repeatMs + 50);

        CommandFacade::Instance().parsingProtocolHandlerCommand(schemeName + "://deletegame/" + gameCode(),
                                                                CommandFacade::Source::SecondStart);

        const auto shown = QZupopupBox::TestScript::shown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first().message, "Do you want to delete game?");
        EXPECT_EQ(QFileInfo::exists(installFolder()), !row.deleted);
        EXPECT_EQ(Registry::string(HKEY_CURRENT_USER, registryKey(), "GamePath").has_value(), !row.deleted);
        EXPECT_EQ(record()->installInfo().installed, !row.deleted) << "the main window was told";
        EXPECT_EQ(QFileInfo::exists(QDir(desktop).filePath(shortcuts.first())), !row.deleted)
            << "the game's shortcut goes with the game";
        EXPECT_FALSE(CommandFacade::Instance().isDeleteInProgress());
    }
}

// A game hands its "run" over for the member who is signed in already: the client comes to the
// front on that game's page; a code that no longer signs in leaves the session as it was.
TEST_F(PlayRoad, RunHandedOverForTheSignedInMemberRaisesTheWindowOnTheGamesPage)
{
    const struct
    {
        const char* name;
        bool accepted;
    } rows[] = {
        {"the code signs in: window up, the game's page current", true},
        {"the code was used already: a box, the session stays", false},
    };
    const QString url = schemeName + "://run/" + gameCode() + "/1000001/hand-over";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString token = WebapiCert::Instance().getAccessToken();
        window()->showMinimized();
        QMetaObject::invokeMethod(window(), "onShowGamePage", Q_ARG(QString, QString()));
        const int asked = bed.requestCount("auth", "/v1.0/authorization");
        QZupopupBox::TestScript::clear();
        QZupopupBox::TestScript::push(1);
        QTest::qWait(HandOverLimits().repeatMs + 50);

        CommandFacade::Instance().parsingProtocolHandlerCommand(url, CommandFacade::Source::Game);

        ASSERT_TRUE(waitUntil([&] { return bed.requestCount("auth", "/v1.0/authorization") == asked + 1; }));
        ASSERT_TRUE(waitUntil([&] { return row.accepted ? window()->isVisible() && !window()->isMinimized()
                                                       : !QZupopupBox::TestScript::shown().isEmpty(); }));
        QTest::qWait(100); // the page is asked for queued
        EXPECT_TRUE(app->isSignedIn());
        if (row.accepted) {
            EXPECT_EQ(window()->currentGamePage(), page());
            EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty());
        } else {
            EXPECT_EQ(QZupopupBox::TestScript::shown().first().message,
                      "The link could not sign in. You are still signed in.");
            EXPECT_EQ(WebapiCert::Instance().getAccessToken(), token) << "the session's tokens stay";
            EXPECT_TRUE(window()->isMinimized()) << "a failed hand-over does not pull the client up";
        }
    }
}

// The road a new member takes through the library, with the platform holding back the game's
// files for a while so that the job can be watched, paused, resumed and cancelled.
TEST_F(PlayRoad, InstallWatchPauseResumeCancelInstallPlayDeleteAndInstallAgain)
{
    ToviInfoManager& jobs = ToviInfoManager::Instance();
    QGameLibraryCard* library = window()->findChild<QGameLibraryCard*>();
    ASSERT_NE(library, nullptr);
    QGameCardItem* card = library->card(gameCode());
    ASSERT_NE(card, nullptr);
    QStringList pageLines;
    QStringList cardLines;
    QStringList sideRows;
    QObject::connect(&jobs, &ToviInfoManager::signal_setTextPatch, page(), [&](const QString& code) {
        if (code != gameCode())
            return;
        pageLines << page()->progressText();
        cardLines << card->stateText();
        sideRows << page()->sideTree()->rowText(gameCode());
    });
    QSignalSpy finished(&jobs, &ToviInfoManager::signal_finishPatch);
    QSignalSpy started(&GameSocketController::Instance(), &GameSocketController::signalStartGame);
    const auto installThroughWizard = [&] {
        WizardAnswerer answerer;
        page()->playButton()->click();
        // The wizard opens once the maintenance answer is in.
        return QTest::qWaitFor([&answerer] { return answerer.steps.contains(InstallDialog::Conclusion); }, 20000);
    };

    // First install: held back, paused, resumed, then cancelled.
    bed.platform->fixtures().setState("stall", QJsonObject{{"/game/" + gameCode() + "/", 1500}});
    ASSERT_TRUE(installThroughWizard());
    ASSERT_TRUE(jobs.hasPatch(gameCode()));
    EXPECT_EQ(page()->playState(), PlayButtonState::Pause);
    EXPECT_TRUE(page()->cancelButton()->isVisible());
    page()->playButton()->click();
    EXPECT_EQ(page()->playState(), PlayButtonState::Resume);
    EXPECT_TRUE(jobs.progress(gameCode()).isPaused());
    EXPECT_TRUE(card->stateText().startsWith("Paused")) << qPrintable(card->stateText());
    page()->playButton()->click();
    EXPECT_EQ(page()->playState(), PlayButtonState::Pause);
    page()->cancelButton()->click();
    EXPECT_FALSE(jobs.hasPatch(gameCode()));
    EXPECT_EQ(page()->playState(), PlayButtonState::Install);
    EXPECT_TRUE(page()->progressText().contains("cancelled")) << qPrintable(page()->progressText());
    EXPECT_EQ(card->stateText(), "Not installed");
    EXPECT_EQ(finished.count(), 0) << "a cancelled job never reports an end";

    // Second install runs through; the progress reached the page, the card and the side list.
    bed.platform->fixtures().setState("stall", QJsonObject{});
    QZupopupBox::TestScript::clear();
    QZupopupBox::TestScript::push(2); // resume what the cancelled job kept, if it kept anything
    ASSERT_TRUE(installThroughWizard());
    ASSERT_TRUE(waitUntil([&] { return finished.count() >= 1; }, 60000));
    EXPECT_EQ(finished.first().at(1).toInt(), 1) << "the live version";
    ASSERT_FALSE(pageLines.isEmpty()) << "progress reached the page";
    EXPECT_TRUE(pageLines.last().contains("%")) << qPrintable(pageLines.last());
    EXPECT_TRUE(cardLines.last().contains("%")) << qPrintable(cardLines.last());
    EXPECT_TRUE(sideRows.last().contains("%")) << qPrintable(sideRows.last());
    ASSERT_TRUE(waitUntil([&] { return started.count() >= 1; }, 30000)) << "the installed game was started";
    EXPECT_TRUE(record()->installInfo().installed);
    EXPECT_EQ(card->stateText(), "Installed");
    ASSERT_TRUE(waitUntil([&] { return page()->playState() == PlayButtonState::Play; }, 30000)) << "the game ended";

    // Delete from the side list: asked first, then the folder, record and manifest go.
    QZupopupBox::TestScript::clear();
    QZupopupBox::TestScript::push(1);
    QMenu* menu = page()->sideTree()->makeContextMenu(gameCode(), page());
    QAction* remove = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "Delete Game")
            remove = action;
    }
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    delete menu;
    const auto shown = QZupopupBox::TestScript::shown();
    ASSERT_FALSE(shown.isEmpty()) << "the library's delete asks first";
    EXPECT_EQ(shown.first().message, "Do you want to delete game?");
    EXPECT_FALSE(QFileInfo::exists(installFolder()));
    EXPECT_FALSE(record()->installInfo().installed);
    EXPECT_EQ(page()->playState(), PlayButtonState::Install);

    // And the game installs again from scratch.
    QZupopupBox::TestScript::clear();
    finished.clear();
    ASSERT_TRUE(installThroughWizard());
    ASSERT_TRUE(waitUntil([&] { return finished.count() >= 1; }, 60000));
    EXPECT_EQ(finished.first().at(1).toInt(), 1) << "a reinstall after a delete succeeds";
    EXPECT_EQ(readAll(installFolder() + "/data/level.pak"), QByteArray(4096, 'x'));
    EXPECT_TRUE(bed.usageRecords("game.download.fail").isEmpty());

    // The game's desktop shortcut names only the game: it starts the installed game.
    ASSERT_TRUE(waitUntil([&] { return started.count() >= 2; }, 30000)) << "the reinstalled game was started";
    ASSERT_TRUE(waitUntil([&] { return page()->playState() == PlayButtonState::Play; }, 30000));
    CommandFacade::Instance().parsingProtocolHandlerCommand(schemeName + "://run/" + gameCode(),
                                                            CommandFacade::Source::SecondStart);
    EXPECT_TRUE(waitUntil([&] { return started.count() >= 3; }, 30000)) << "the shortcut started the game";
    EXPECT_EQ(window()->currentGamePage(), page());
}
