// What other programs of the member and web pages can hand the client: links through a second
// start, packets on the local channels, helper programs. None of it may end the client, sign the
// member out, swap the account unasked, or reach a token.
#include "apptestbed.h"

#include "client/app/application.h"
#include "client/app/idletrim.h"
#include "client/records/gamemap.h"
#include "client/records/userinfo.h"
#include "client/gameinstall/hub/commandfacade.h"
#include "client/gameinstall/ipc/gamesocketcontroller.h"
#include "client/gameinstall/ipc/records/ipcrecords.h"
#include "client/webapi/serviceenvironment.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/localcontrol/localclient.h"
#include "platform/localcontrol/localsocketpath.h"
#include "platform/localcontrol/packetframer.h"
#include "platform/os/startedprocesses.h"

#include "rawlocalpeer.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <csignal>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr qint64 kDemo = 1000001;
constexpr qint64 kOther = 1000002;

QJsonObject otherAccount()
{
    return QJsonObject{{"user_id", "other"},    {"password", "other"},   {"member_no", kOther},
                       {"nickname", "Other"},   {"country_cd", "US"},    {"authorization_codes", QJsonArray{"other-code"}}};
}

// How the member closes a box.
enum class Answer { No, Close, Escape };

void answer(QZupopupBox* box, Answer how)
{
    switch (how) {
    case Answer::No:
        for (QPushButton* button : box->buttons()) {
            if (button->text() == QObject::tr("No"))
                button->click();
        }
        break;
    case Answer::Close:
        box->closeButton()->click();
        break;
    case Answer::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    }
}

// Demo signed in automatically, with the main window up; a second account whose code the
// member might be handed.
class UntrustedInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = bed.startSignedIn({otherAccount()});
        ASSERT_TRUE(app);
        // The second start is the client program, copied so that its logs stay in this case's folder.
        secondProgram = bed.copyClientProgram();
        ASSERT_FALSE(secondProgram.isEmpty());
        token = WebapiCert::Instance().getAccessToken();
        ASSERT_FALSE(token.isEmpty());
    }

    // A second start handing the link over; the event loop runs while it does, as it would in
    // the running client. True when it ended with code 0.
    bool secondStart(const QString& url, QProcess& second)
    {
        second.start(secondProgram, {url});
        if (!second.waitForStarted(10000))
            return false;
        return waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000) && second.exitCode() == 0;
    }

    // Closes the next box for real once the second start has ended and the client has had time
    // to see its connection go.
    void answerOnceGone(const QProcess& second, Answer how, bool& answered)
    {
        auto* timer = new QTimer(app.get());
        auto ticksGone = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [&second, how, &answered, timer, ticksGone] {
            auto* box = qobject_cast<QZupopupBox*>(QApplication::activeModalWidget());
            if (!box || second.state() != QProcess::NotRunning || ++*ticksGone < 5)
                return;
            timer->stop();
            answered = true;
            answer(box, how);
            timer->deleteLater();
        });
        timer->start(50);
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& shown : QZupopupBox::TestScript::shown())
            texts << shown.message;
        return texts;
    }

    bool stillSignedInAsDemo() const
    {
        return app->isSignedIn() && Application::getUserInfo()
               && Application::getUserInfo()->memberInfo().member_no == kDemo && Application::getMainWindow() != nullptr
               && app->loginDialog() == nullptr;
    }

    AppTestBed bed;
    std::unique_ptr<Application> app;
    QString secondProgram;
    QString token;
};

struct BoxCase
{
    const char* name;
    const char* url;
    Answer how;
    const char* message;
    bool gameRunning = false;
};

void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxWhileTheSecondStartLeaves : public UntrustedInput, public ::testing::WithParamInterface<BoxCase>
{
};

} // namespace

// The box runs its own event loop; the connection of the second start ends inside it.
TEST_P(BoxWhileTheSecondStartLeaves, TheClientLivesAndKeepsTheSession)
{
    const BoxCase& c = GetParam();
    LocalClient game;
    if (c.gameRunning) {
        GameSocketController::Instance().setLastStartedGame("14");
        ASSERT_TRUE(game.connectToServer("hvzu_ipc_server", 3000));
        ASSERT_TRUE(waitUntil([] { return GameSocketController::Instance().isGameRunning("14"); }, 5000));
    }
    QZupopupBox::TestScript::push(QZupopupBox::TestScript::kShowForReal);
    QProcess second;
    bool answered = false;
    answerOnceGone(second, c.how, answered);
    ASSERT_TRUE(secondStart(c.url, second));
    ASSERT_TRUE(waitUntil([&] { return answered; }, 20000)) << "the box was shown";
    QTest::qWait(300);
    EXPECT_TRUE(boxTexts().contains(c.message)) << qPrintable(boxTexts().join(" | "));
    EXPECT_TRUE(stillSignedInAsDemo());
    EXPECT_EQ(WebapiCert::Instance().getAccessToken(), token);
    EXPECT_FALSE(CommandFacade::Instance().isDeleteInProgress());

    // The client still serves the next second start.
    QZupopupBox::TestScript::clear();
    QZupopupBox::TestScript::push(0);
    QProcess next;
    ASSERT_TRUE(secondStart("hvzu://deletegame/14", next));
    EXPECT_TRUE(waitUntil([this] { return !boxTexts().isEmpty(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    CommandHub, BoxWhileTheSecondStartLeaves,
    ::testing::Values(BoxCase{"DeleteAnsweredNo", "hvzu://deletegame/14", Answer::No, "Do you want to delete game?"},
                      BoxCase{"DeleteClosed", "hvzu://deletegame/14", Answer::Close, "Do you want to delete game?"},
                      BoxCase{"DeleteEscaped", "hvzu://deletegame/14", Answer::Escape, "Do you want to delete game?"},
                      BoxCase{"DeleteOfARunningGameEscaped", "hvzu://deletegame/14", Answer::Escape,
                              "The game is running. Please try again after you exit the game completely.", true},
                      BoxCase{"AnotherMembersLinkEscaped", "hvzu://run/14/1000002/other-code", Answer::Escape,
                              "Another user logged in.\nRetry after logout."},
                      BoxCase{"BogusCodeEscaped", "hvzu://run/14/1000001/bogus", Answer::Escape,
                              "The link could not sign in. You are still signed in."}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Requests that wait for the web in a local event loop while the peer that asked goes.
TEST_F(UntrustedInput, BlockingRequestsOutliveThePeerThatStartedThem)
{
    bed.platform->fixtures().setState("stall", QJsonObject{{"/member/v1.0/", 800}});

    QJsonObject renamed = demoAccount();
    renamed.insert("nickname", "Renamed");
    renamed.insert("games", QJsonArray{14});
    bed.writeAccounts({renamed, otherAccount()});
    bed.platform->recorder().clear("member");
    QProcess second;
    ASSERT_TRUE(secondStart("hvzu://rfmemberinfo", second));
    ASSERT_TRUE(bed.platform->recorder().waitFor("member", 1, 10000)) << "the refresh was asked for";
    EXPECT_TRUE(waitUntil([] { return Application::getUserInfo()->getNickname() == "Renamed"; }, 5000))
        << "the answer, when it comes, refreshes the member";
    EXPECT_TRUE(stillSignedInAsDemo());

    // A helper asks whether the session holds and leaves at once.
    bed.platform->recorder().clear("member");
    {
        LocalClient helper;
        ASSERT_TRUE(helper.connectToServer("hvzu_ipc_server_persistent", 3000));
        ASSERT_TRUE(helper.sendPacket(IPC_SESSION_CHECK_REQ, nullptr, 0));
        helper.waitForWritten(2000);
    }
    ASSERT_TRUE(bed.platform->recorder().waitFor("member", 1, 10000));
    QTest::qWait(300);
    EXPECT_TRUE(stillSignedInAsDemo());
    EXPECT_EQ(WebapiCert::Instance().getAccessToken(), token);
}

namespace {

struct SwapCase
{
    const char* name;
    const char* url;
    const char* message;       // nullptr: no box
    bool tokenReplaced;        // a new session of the same member
    int signInRequests;        // authorization-code requests the platform saw
    bool foreignSessionEnded;  // the session the platform opened for the code's owner was ended
};

void PrintTo(const SwapCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinkSignIn : public UntrustedInput, public ::testing::WithParamInterface<SwapCase>
{
};

} // namespace

TEST_P(LinkSignIn, OnlyACodeOfTheSignedInMemberSwapsTheSession)
{
    const SwapCase& c = GetParam();
    QZupopupBox::TestScript::push(1);
    bed.platform->recorder().clear("auth");
    QProcess second;
    ASSERT_TRUE(secondStart(c.url, second));
    if (c.message)
        ASSERT_TRUE(waitUntil([this] { return !boxTexts().isEmpty(); }, 10000));
    else
        ASSERT_TRUE(waitUntil([this] { return WebapiCert::Instance().getAccessToken() != token; }, 10000));
    QTest::qWait(300);

    EXPECT_EQ(boxTexts(), c.message ? QStringList{c.message} : QStringList());
    EXPECT_TRUE(stillSignedInAsDemo()) << "the window shows whoever is signed in";
    EXPECT_EQ(WebapiCert::Instance().getAccessToken() != token, c.tokenReplaced);
    EXPECT_EQ(bed.requestCount("auth", "/v1.0/authorization"), c.signInRequests);
    int endedElsewhere = 0;
    for (const auto& record : bed.platform->recorder().records("auth")) {
        if (record.path == "/v1.0/common/expire") {
            EXPECT_NE(record.form.value("access_token"), token) << "the member's own session is never ended";
            ++endedElsewhere;
        }
    }
    EXPECT_EQ(endedElsewhere, c.foreignSessionEnded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    HotSwap, LinkSignIn,
    ::testing::Values(
        SwapCase{"OwnCode", "hvzu://run/14/1000001/hand-over", nullptr, true, 1, false},
        SwapCase{"BogusCode", "hvzu://run/14/1000001/no-such-code", "The link could not sign in. You are still signed in.",
                 false, 1, false},
        SwapCase{"AnotherMembersCodeUnderOurNumber", "hvzu://run/14/1000001/other-code",
                 "The link could not sign in. You are still signed in.", false, 1, true},
        SwapCase{"AnotherMembersLink", "hvzu://run/14/1000002/other-code", "Another user logged in.\nRetry after logout.",
                 false, 0, false}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

namespace {

struct HelperCase
{
    const char* name;
    bool startedByClient;
};

void PrintTo(const HelperCase& c, std::ostream* os)
{
    *os << c.name;
}

class HelperTrust : public UntrustedInput, public ::testing::WithParamInterface<HelperCase>
{
};

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// A program lying in the client's own folder, which the member (and so anything the member
// runs) can write, is no helper of the client unless the client started it.
TEST_P(HelperTrust, OnlyAHelperTheClientStartedGetsTokens)
{
    const HelperCase& c = GetParam();
    const QString copy = bed.env.programDir() + "/quarn-helper";
    ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/quarn-helperprobe", copy));
    const QString out = bed.env.root() + "/helper.txt";
    const ServiceEnvironment& e = serviceEnvironment();
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached(copy, {out, e.gameAppKey, e.gameAppSecret, "no-such-refresh", "15000"},
                                        bed.env.root(), &pid));
    if (c.startedByClient)
        StartedProcesses::instance().add(pid);
    ASSERT_TRUE(waitUntil([&] { return !linesOf(out).isEmpty(); }, 10000)) << "the helper's renewal was answered";
    CommandFacade::Instance().onRefreshToken(WebapiCert::Instance().getAccessToken());
    // A push takes a moment to arrive; one that never comes is given the same moment.
    waitUntil([&] { return linesOf(out).contains("push"); }, c.startedByClient ? 5000 : 800);
    const QStringList lines = linesOf(out);
    ::kill(pid_t(pid), SIGTERM);
    StartedProcesses::instance().remove(pid);

    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first() == "token 1 -1", !c.startedByClient) << qPrintable(lines.join(" | "));
    EXPECT_EQ(lines.contains("push"), c.startedByClient) << qPrintable(lines.join(" | "));
}

INSTANTIATE_TEST_SUITE_P(Helpers, HelperTrust,
                         ::testing::Values(HelperCase{"CopiedIntoTheProgramFolder", false},
                                           HelperCase{"StartedByTheClient", true}),
                         [](const ::testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

namespace {

struct FloodCase
{
    const char* name;
    std::function<void(quarn::test::RawLocalPeer&)> behave;
};

void PrintTo(const FloodCase& c, std::ostream* os)
{
    *os << c.name;
}

class HoldingPeer : public UntrustedInput, public ::testing::WithParamInterface<FloodCase>
{
};

} // namespace

TEST_P(HoldingPeer, IsCutOffAndOthersAreStillServed)
{
    quarn::test::RawLocalPeer peer;
    ASSERT_TRUE(peer.connectTo(localSocketPath("hvzu_ipc_server_persistent")));
    GetParam().behave(peer);
    EXPECT_TRUE(waitUntil([&] { return peer.closedByServer(); }, 10000));

    LocalClient helper;
    QSignalSpy answers(&helper, &LocalClient::packetReceived);
    ASSERT_TRUE(helper.connectToServer("hvzu_ipc_server_persistent", 3000));
    ASSERT_TRUE(helper.sendPacket(IPC_USER_INFO_REQ, nullptr, 0));
    ASSERT_TRUE(answers.wait(5000));
    EXPECT_EQ(IpcUserInfoRes::fromBytes(answers.first().at(1).toByteArray().constData()).memberNo, kDemo);
    EXPECT_TRUE(stillSignedInAsDemo());
}

INSTANTIATE_TEST_SUITE_P(
    LocalPeers, HoldingPeer,
    ::testing::Values(FloodCase{"AskingForeverWithoutReading",
                                [](quarn::test::RawLocalPeer& peer) {
                                    const QByteArray request = PacketFramer::frame(IPC_USER_INFO_REQ, nullptr, 0);
                                    QByteArray batch;
                                    for (int i = 0; i < 200; ++i)
                                        batch += request;
                                    for (int i = 0; i < 5000 && !peer.closedByServer(); ++i) {
                                        peer.write(batch);
                                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                                    }
                                }},
                      FloodCase{"HalfAPacket", [](quarn::test::RawLocalPeer& peer) { peer.write("\x0d\x00\x00"); }}),
    [](const ::testing::TestParamInfo<FloodCase>& info) { return std::string(info.param.name); });

namespace {

bool carriesSecret(const testplatform::RecordedRequest& record)
{
    for (const char* name : {"access_token", "refresh_token", "user_pwd"}) {
        if (record.query.contains(name) || record.form.contains(name) || record.body.contains(name))
            return true;
    }
    return false;
}

} // namespace

TEST_F(UntrustedInput, NoTokenGoesInTheClearAndPagesOpenWithAOneTimeCode)
{
    OpenedPages pages;
    // The library, the notices and a member page, as the member's first minute asks for them.
    QTest::qWait(1500);
    ASSERT_TRUE(app->gotoURLSSO(serviceEnvironment().memberInfoUrl));
    ASSERT_EQ(pages.urls.size(), 1);

    const auto plain = bed.platform->recorder().records("plainhttp");
    EXPECT_FALSE(plain.isEmpty()) << "the usage log goes without TLS, so the port is watched";
    for (const auto& record : plain)
        EXPECT_FALSE(carriesSecret(record)) << qPrintable(record.path);
    EXPECT_GT(bed.platform->recorder().count("member"), 0);

    const QUrl opened = pages.urls.first();
    EXPECT_FALSE(opened.toString().contains(token));
    EXPECT_FALSE(opened.toString().contains("access_token"));
    const QUrlQuery query(opened);
    ASSERT_TRUE(query.hasQueryItem("code"));

    // The member site takes the code once.
    QNetworkAccessManager browser;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(bed.platform->caFile()));
    const auto visit = [&] {
        QNetworkRequest request(opened);
        request.setSslConfiguration(tls);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = browser.get(request);
        waitUntil([reply] { return reply->isFinished(); }, 10000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString target = QString::fromUtf8(reply->rawHeader("Location"));
        reply->deleteLater();
        return std::make_pair(status, target);
    };
    const auto first = visit();
    EXPECT_EQ(first.first, 302);
    EXPECT_EQ(first.second, serviceEnvironment().memberInfoUrl);
    EXPECT_EQ(visit().first, 401) << "a used code opens nothing";
}

TEST(UntrustedAnswers, ASignInAnswerWithoutTokensSignsNobodyIn)
{
    AppTestBed bed;
    bed.answerLocationQuestion();
    bed.writeSettings(QJsonObject{{"connectionType", 0}, {"saveId", true}, {"autologin", true}});
    WebapiCert::writeCredentialFile(bed.env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));
    bed.platform->fixtures().setState(
        "answers", QJsonObject{{"/v1.0/credentials/authorization", QJsonObject{{"json", QJsonObject{{"result", "0"}}}}}});
    bed.boxes.push(1);
    const std::unique_ptr<Application> app = bed.start();
    ASSERT_TRUE(waitUntil([&] { return app->loginDialog() && !QZupopupBox::TestScript::shown().isEmpty(); }));
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().message, "The server's answer did not open a session.");
    EXPECT_FALSE(app->isSignedIn());
    EXPECT_TRUE(WebapiCert::Instance().getAccessToken().isEmpty());
    EXPECT_EQ(Application::getMainWindow(), nullptr);
}

namespace {

// The pages the process holds, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

// A local program that connects and closes thousands of times leaves the client holding no more
// than it held before, once the connections have stopped.
TEST_F(UntrustedInput, MemoryAChurnOfConnectionsTookIsGivenBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#endif
    for (const char* channel : {"hvzu_ipc_server_persistent", "hvzu_ipc_server"}) {
        for (int cycle = 0; cycle < 1500; ++cycle) {
            LocalClient peer;
            ASSERT_TRUE(peer.connectToServer(channel, 3000)) << channel;
            peer.sendPacket(IPC_SESSION_CHECK_REQ, nullptr, 0);
            peer.waitForWritten(1000);
            QCoreApplication::processEvents();
        }
    }
    QTest::qWait(IdleTrim::kQuietMs + 1000);
    const qint64 held = residentBytes();
    malloc_trim(0);
    const qint64 unused = held - residentBytes();
    EXPECT_LT(unused, 4 * 1024 * 1024) << "bytes the client held for nothing: " << unused;
    EXPECT_TRUE(stillSignedInAsDemo());
}
