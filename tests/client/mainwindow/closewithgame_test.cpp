#include "mainwindowfixture.h"

#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/hvzulocalserver.h"
#include "client/gameinstall/ipc/hvzulocalserverinternal.h"
#include "client/mainwindow/mainwindow.h"
#include "platform/localcontrol/localclient.h"

#include "tempenv.h"

#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// What the messenger and the settings dialog saw of the tear-down, in the order it happened.
struct CloseOrder
{
    QStringList steps;

    void note(const QString& step)
    {
        steps << QString("%1 (boxes %2, game %3)")
                     .arg(step)
                     .arg(QZupopupBox::TestScript::shown().size())
                     .arg(GameSocketController::Instance().hasRunningGame() ? "connected" : "gone");
    }
};

class OrderedMessenger : public RecordingMessenger
{
public:
    explicit OrderedMessenger(CloseOrder& order)
        : m_order(order)
    {
    }
    void end() override
    {
        RecordingMessenger::end();
        m_order.note("messenger ended");
    }

private:
    CloseOrder& m_order;
};

// The main window of a signed-in session with the client's game and helper channels, a game
// process of its own connected to the first and a helper connected to the second.
class CloseWithGameTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        games = std::make_unique<HVZULocalServer>(nullptr);
        helpers = std::make_unique<HVZULocalServerInternal>(nullptr);
        ASSERT_TRUE(games->start());
        ASSERT_TRUE(helpers->start());
        MainWindowSession::Hooks hooks = MainWindowSession::hooks();
        hooks.messenger = [this]() -> MessengerSession* { return &ordered; };
        hooks.closeConfig = [this] { order.note("settings hidden"); };
        MainWindowSession::install(hooks);
    }

    void TearDown() override
    {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished(5000);
        }
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        helper.reset();
        helpers->end();
        games->end();
        QTest::qWait(20);
        helpers.reset();
        games.reset();
        MainWindowFixture::TearDown();
    }

    // The stand-in game: it says hello, asks for a token and then stays connected until the
    // client ends its connection (exit code 3) or its own time runs out (exit code 2).
    void startGame()
    {
        game.setProgram(quarn::test::binDir() + "/hvzu-testgame");
        game.setArguments({"--out", out.filePath("game.jsonl"), "--key", "nokey", "--secret", "nosecret",
                           "--timeout", "60000"});
        game.start();
        ASSERT_TRUE(game.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return GameSocketController::Instance().hasRunningGame(); }, 10000))
            << "the game connects to the client's game channel";
        helper = std::make_unique<LocalClient>();
        ASSERT_TRUE(helper->connectToServer(HVZULocalServerInternal::kChannelName, 3000));
        helperGone = false;
        QObject::connect(helper.get(), &LocalClient::disconnected, [this] { helperGone = true; });
    }

    void makeWindow()
    {
        window = new MainWindow(startup);
        QObject::connect(window.data(), &MainWindow::signalCloseChildrenWidget, [this] { order.note("children closed"); });
    }

    QTemporaryDir out;
    CloseOrder order;
    OrderedMessenger ordered{order};
    std::unique_ptr<HVZULocalServer> games;
    std::unique_ptr<HVZULocalServerInternal> helpers;
    std::unique_ptr<LocalClient> helper;
    bool helperGone = false;
    QProcess game;
    QPointer<MainWindow> window;
};

TEST_F(CloseWithGameTest, EachRoadAsksAboutTheRunningGameAndCancelKeepsEverything)
{
    struct Road
    {
        const char* name;
        // Answers to the questions before the running-game question.
        QList<int> before;
        QStringList titles;
        std::function<void(MainWindow*)> run;
        const char* signal; // the signal the window sends once it is torn down, or none
    };
    const Road roads[] = {
        {"signing out from the title bar menu", {1}, {"Log out", "Game Force Quit"},
         [](MainWindow* w) { w->menuSystemLogout(); }, SIGNAL(logoutRequired())},
        {"exiting from the title bar menu", {1}, {"QUARN EXIT", "Game Force Quit"},
         [](MainWindow* w) { w->menuSystemClose(); }, SIGNAL(signalQuit())},
        {"a close forced by the command hub", {}, {"Game Force Quit"}, [](MainWindow* w) { w->closeMainWindow(); },
         nullptr},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        makeWindow();
        ASSERT_NO_FATAL_FAILURE(startGame());
        QSignalSpy ended(window.data(), road.signal ? road.signal : SIGNAL(destroyed()));

        // Cancel on the running-game question.
        QZupopupBox::TestScript::clear();
        order.steps.clear();
        for (int answer : road.before)
            QZupopupBox::TestScript::push(answer);
        QZupopupBox::TestScript::push(0);
        road.run(window.data());
        QStringList titles;
        for (const auto& shown : QZupopupBox::TestScript::shown())
            titles << shown.title;
        EXPECT_EQ(titles, road.titles);
        const auto question = QZupopupBox::TestScript::shown().last();
        EXPECT_EQ(question.message, "You will also exit from your current game. Do you want to exit?");
        EXPECT_TRUE(question.warning);
        ASSERT_EQ(question.buttons.size(), 2);
        EXPECT_EQ(question.buttons.at(0).id, 1);
        EXPECT_EQ(question.buttons.at(0).text, "Ok");
        EXPECT_TRUE(question.buttons.at(0).accent);
        EXPECT_EQ(question.buttons.at(1).id, 0);
        const int asked = road.before.size();
        EXPECT_EQ(order.steps, (QStringList{QString("settings hidden (boxes %1, game connected)").arg(asked),
                                            QString("children closed (boxes %1, game connected)").arg(asked)}))
            << "the settings and child dialogs go before the question";
        EXPECT_EQ(ended.count(), 0) << "Cancel neither signs out nor quits";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(window.isNull()) << "Cancel keeps the window";
        EXPECT_NE(window->titleWidget(), nullptr);
        EXPECT_EQ(ordered.ends, 0);
        QTest::qWait(100);
        EXPECT_TRUE(GameSocketController::Instance().hasRunningGame());
        EXPECT_EQ(game.state(), QProcess::Running) << "the game keeps running";
        EXPECT_FALSE(helperGone);

        // Ok on the running-game question.
        QZupopupBox::TestScript::clear();
        order.steps.clear();
        for (int answer : road.before)
            QZupopupBox::TestScript::push(answer);
        QZupopupBox::TestScript::push(1);
        road.run(window.data());
        EXPECT_EQ(order.steps, (QStringList{QString("settings hidden (boxes %1, game connected)").arg(asked),
                                            QString("children closed (boxes %1, game connected)").arg(asked),
                                            QString("messenger ended (boxes %1, game connected)").arg(asked + 1)}))
            << "the messenger ends after the answer and before the games are let go";
        if (road.signal) {
            EXPECT_EQ(ended.count(), 1);
        }
        EXPECT_EQ(window->titleWidget(), nullptr);
        // The client lets the game go from its event loop, so the wait must keep that loop running.
        ASSERT_TRUE(QTest::qWaitFor([this] { return game.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(game.exitCode(), 3) << "the client ended the game's connection";
        EXPECT_TRUE(QTest::qWaitFor([this] { return helperGone; }, 5000)) << "and the helper's";
        EXPECT_TRUE(QTest::qWaitFor([] { return !GameSocketController::Instance().hasRunningGame(); }, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "the window goes once control is back in the event loop";
        ordered.ends = 0;
    }
    EXPECT_TRUE(waitUsage("logout", 2)) << "the sign-out record goes before the question, so Cancel sends it too";
}

} // namespace
