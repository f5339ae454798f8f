// What a burst of hand-overs and of short connections does to the running client, and where
// the secrets of the pages and helpers it starts go: never on a command line, a burst honoured
// as one, the window and its panel kept, and memory back where it was.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/gameinstall/hub/applicationcommands.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/mainwindow/messengerpaneldock.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/localcontrol/localsocketpath.h"
#include "platform/localcontrol/packetframer.h"

#include "privatexserver.h"
#include "rawlocalpeer.h"
#include "standinopener.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

constexpr qint64 kOther = 1000002;

QJsonObject otherAccount()
{
    return QJsonObject{{"user_id", "other"},  {"password", "other"}, {"member_no", kOther},
                       {"nickname", "Other"}, {"country_cd", "US"},  {"authorization_codes", QJsonArray{"other-code"}}};
}

// Heap bytes in use: what the process keeps, whether or not the allocator gave pages back (zero
// under the address sanitizer, whose own allocator it does not see; its leak check covers that build).
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}



int threadCount()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression("^Threads:\\s*(\\d+)", QRegularExpression::MultilineOption).match(status.readAll());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<QZupopupBox*> boxesUp()
{
    QList<QZupopupBox*> up;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QZupopupBox*>(widget); box && box->isVisible())
            up << box;
    }
    return up;
}

// A hand-over as a second start or any local program sends it: connect, one command, gone.
void handOver(const QString& url)
{
    quarn::test::RawLocalPeer peer;
    if (peer.connectTo(localSocketPath("hvzu_ipc_server")))
        peer.write(PacketFramer::frame(IPC_COMMAND, IpcCommandReq{url.toUtf8()}.toBytes().constData(),
                                       IpcCommandReq::kSize));
}

class HandOvers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bed.env.setEnv("DBUS_SESSION_BUS_ADDRESS", "");
        app = bed.startSignedIn({otherAccount()});
        ASSERT_TRUE(app);
        token = WebapiCert::Instance().getAccessToken();
        ASSERT_FALSE(token.isEmpty());
    }

    AppTestBed bed;
    std::unique_ptr<Application> app;
    QString token;
};

} // namespace

TEST_F(HandOvers, AMemberPageOpensWithItsCodeOnNoCommandLine)
{
    const quarn::test::StandInOpener opener(bed.env);
    opener.hold();
    ASSERT_TRUE(app->gotoURLSSO(serviceEnvironment().memberInfoUrl));
    ASSERT_TRUE(waitUntil([&] { return !opener.calls().isEmpty(); }, 10000)) << "the opener was started";

    QFile page(QUrl(opener.calls().first()).toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << qPrintable(opener.calls().first());
    const QRegularExpressionMatch forward = QRegularExpression("url=([^\"]+)\"").match(QString::fromUtf8(page.readAll()));
    ASSERT_TRUE(forward.hasMatch());
    const QUrl target(forward.captured(1).replace("&amp;", "&"));
    const QString code = QUrlQuery(target).queryItemValue("code");
    ASSERT_GE(code.size(), 8) << "the page forwards to the member site with a code";
    EXPECT_EQ(target.adjusted(QUrl::RemoveQuery), QUrl(serviceEnvironment().memberLauncherLoginUrl).adjusted(QUrl::RemoveQuery));
    // While the opener runs, nobody reads the code or the token from a process's arguments.
    EXPECT_TRUE(quarn::test::commandLinesHolding(code.toUtf8()).isEmpty())
        << qPrintable(quarn::test::commandLinesHolding(code.toUtf8()).join('\n'));
    EXPECT_TRUE(quarn::test::commandLinesHolding(token.toUtf8()).isEmpty());
    opener.release();
}

// A real X display: only there does Qt build a window anew when its flags change.
TEST(HandOverOnADisplay, AHandOverLinkKeepsTheWindowAndItsPanel)
{
#if defined(__SANITIZE_ADDRESS__)
    // The X platform plugin and the D-Bus thread under it keep what they allocate for a real
    // display until the process ends, in stacks the leak check cannot name; the normal build
    // runs this case, the sanitized one runs every other hand-over case.
    GTEST_SKIP() << "the X platform's own memory reads as a leak under the sanitizers";
#endif
    AppTestBed bed;
    quarn::test::PrivateXServer display;
    if (!bed.useDisplay(display))
        GTEST_SKIP() << "no Xvfb here";
    bed.env.setEnv("QUARN_MESSENGER_PANELS", "expanded");
    const std::unique_ptr<Application> app = bed.startSignedIn();
    ASSERT_TRUE(app);
    QWidget* window = Application::getMainWindow();
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    MessengerPanelDock* dock = MessengerPanelDock::fromEnvironment(window, new QWidget(window), new QWidget(window));
    ASSERT_TRUE(dock);
    dock->panelsMade();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock));
    const WId native = window->winId();
    const QPoint place = window->pos();
    const QRect panel = dock->geometry();

    // What the game channel does with a second start's link ("View Timeline"); a second start
    // is a process of the client's own program, which this test is not.
    CommandFacade& hub = CommandFacade::Instance();
    hub.parsingProtocolHandlerCommand("hvzu://openurl/https://www.example.com/timeline",
                                      CommandFacade::Source::SecondStart);
    ASSERT_TRUE(hub.application());
    hub.application()->activateClient();
    QTest::qWait(500);

    EXPECT_EQ(window->winId(), native) << "the window the member had, not a new one";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), place);
    EXPECT_TRUE(dock->isVisible()) << "the panel beside it stays";
    EXPECT_EQ(dock->geometry(), panel);
}

namespace {

struct BurstCase
{
    const char* name;
    std::function<QString(int)> url;
    const char* notice;  // nullptr: none expected
    int maxPages;
    int maxTrades;
};

void PrintTo(const BurstCase& c, std::ostream* os)
{
    *os << c.name;
}

class HandOverBurst : public HandOvers, public ::testing::WithParamInterface<BurstCase>
{
};

// Sends the burst from the event loop, so that it goes on while a box runs its own, counts the
// boxes up at once, and answers them as a member would once the burst is over.
struct BurstDriver
{
    std::function<QString(int)> url;
    int sent = 0;
    // The most boxes of one kind up at once.
    int mostUp = 0;
    int quietTicks = 0;
    bool done = false;

    void tick()
    {
        if (sent < 200) {
            handOver(url(sent++));
            return;
        }
        const QList<QZupopupBox*> up = boxesUp();
        QMap<QString, int> ofKind;
        for (QZupopupBox* box : up)
            mostUp = std::max(mostUp, ++ofKind[box->messageLabel()->text()]);
        if (!up.isEmpty()) {
            quietTicks = 0;
            QTest::keyClick(up.last(), Qt::Key_Escape);
        } else if (++quietTicks > 150) {
            done = true;
        }
    }
};

} // namespace

TEST_P(HandOverBurst, IsHonouredAsOne)
{
    const BurstCase& c = GetParam();
    OpenedPages pages;
    for (int i = 0; i < 400; ++i)
        QZupopupBox::TestScript::push(QZupopupBox::TestScript::kShowForReal);
    bed.platform->recorder().clear("auth");
    const int threadsBefore = threadCount();
    const qint64 heapBefore = heapInUse();

    BurstDriver driver{c.url};
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { driver.tick(); });
    // 200 in about 4 s.
    timer.start(20);
    ASSERT_TRUE(waitUntil([&] { return driver.done; }, 90000));
    timer.stop();

    int shown = 0;
    for (const auto& box : QZupopupBox::TestScript::shown())
        shown += c.notice && box.message == c.notice ? 1 : 0;
    if (c.notice) {
        EXPECT_EQ(driver.mostUp, 1) << "one notice up at a time";
        EXPECT_GE(shown, 1);
    } else {
        EXPECT_EQ(driver.mostUp, 0);
    }
    EXPECT_LE(pages.urls.size(), c.maxPages);
    EXPECT_LE(bed.requestCount("auth", "/v1.0/authorization"), c.maxTrades);
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(WebapiCert::Instance().getAccessToken(), token);
    EXPECT_TRUE(waitUntil([&] { return threadCount() <= threadsBefore + 2; }, 40000))
        << threadsBefore << " threads before, " << threadCount() << " after";
    EXPECT_LT(heapInUse() - heapBefore, 4 << 20) << heapBefore << " bytes before, " << heapInUse() << " after";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandOverBurst,
    ::testing::Values(
        BurstCase{"Pages", [](int i) { return QString("hvzu://openurl/https://www.example.com/page%1").arg(i); }, nullptr,
                  5, 0},
        BurstCase{"TheSamePage", [](int) { return QString("hvzu://openurl/https://www.example.com/one"); }, nullptr, 5, 0},
        BurstCase{"UnknownCodes", [](int i) { return QString("hvzu://run/14/1000001/unknown-%1").arg(i); },
                  "The link could not sign in. You are still signed in.", 0, 5},
        BurstCase{"AnotherMembersLinks", [](int i) { return QString("hvzu://run/14/1000002/code-%1").arg(i); },
                  "Another user logged in.\nRetry after logout.", 0, 0},
        BurstCase{"Deletes", [](int) { return QString("hvzu://deletegame/14"); }, "Do you want to delete game?", 0, 0},
        BurstCase{"Mixed",
                  [](int i) {
                      const QStringList urls{QString("hvzu://openurl/https://www.example.com/m%1").arg(i),
                                             QString("hvzu://run/14/1000001/mixed-%1").arg(i),
                                             QString("hvzu://run/14/1000002/x%1").arg(i), "hvzu://deletegame/14"};
                      return urls.at(i % urls.size());
                  },
                  "The link could not sign in. You are still signed in.", 5, 5}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

namespace {

// Short connections, with the client's event loop running among them: true when every one connected.
bool churn(const QString& path, int cycles)
{
    int connected = 0;
    for (int i = 0; i < cycles; ++i) {
        // A full backlog refuses at once: the client takes the waiting ones first.
        for (int attempt = 0; attempt < 200; ++attempt) {
            quarn::test::RawLocalPeer peer;
            if (peer.connectTo(path)) {
                ++connected;
                break;
            }
            waitUntil([] { return false; }, 1);
        }
    }
    // The client sees the last of them go.
    waitUntil([] { return false; }, 1500);
    return connected == cycles;
}

struct ChurnCase
{
    const char* channel;
    bool questionUp;  // the connections come and go while a box runs its own event loop
};

void PrintTo(const ChurnCase& c, std::ostream* os)
{
    *os << c.channel << (c.questionUp ? " under a question" : "");
}

class ConnectionChurn : public HandOvers, public ::testing::WithParamInterface<ChurnCase>
{
};

} // namespace

TEST_P(ConnectionChurn, LeavesMemoryWhereItWas)
{
    const ChurnCase& c = GetParam();
    const QString path = localSocketPath(c.channel);
    ASSERT_TRUE(churn(path, 300));
    qint64 before = 0;
    qint64 after = 0;
    bool allConnected = false;
    bool measured = false;
    const auto measure = [&] {
        // Under the question the box has just come up: its first paints and its own event
        // loop's first allocations belong to it, not to the connections.
        if (c.questionUp)
            churn(path, 300);
        before = heapInUse();
        allConnected = churn(path, 3000);
        after = heapInUse();
        measured = true;
    };
    if (c.questionUp) {
        // The delete question stays up until the connections are done.
        QZupopupBox::TestScript::push(QZupopupBox::TestScript::kShowForReal);
        QTimer::singleShot(300, [&] {
            measure();
            if (QZupopupBox* box = boxesUp().value(0))
                QTest::keyClick(box, Qt::Key_Escape);
        });
        handOver("hvzu://deletegame/14");
        ASSERT_TRUE(waitUntil([&] { return measured; }, 120000));
        EXPECT_EQ(QZupopupBox::TestScript::shown().size(), 1) << "the question was up meanwhile";
    } else {
        measure();
    }
    EXPECT_TRUE(allConnected);
    EXPECT_LT(after - before, 3 << 20) << after - before << " bytes kept by 3,000 connections";
    EXPECT_TRUE(app->isSignedIn());
}

INSTANTIATE_TEST_SUITE_P(LocalSockets, ConnectionChurn,
                         ::testing::Values(ChurnCase{"hvzu_ipc_server", false}, ChurnCase{"hvzu_ipc_server_persistent", false},
                                           ChurnCase{"hvzu_ipc_server_heartbeat", false},
                                           ChurnCase{"hvzu_ipc_server_persistent", true}),
                         [](const ::testing::TestParamInfo<ChurnCase>& info) {
                             QString name = info.param.channel;
                             return (name.remove('_') + (info.param.questionUp ? "UnderAQuestion" : "")).toStdString();
                         });
