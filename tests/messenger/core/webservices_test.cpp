// The REST client and the file transfer against the test platform.
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/core/qhttpfilemanager.h"
#include "messenger/core/qrestmgr.h"
#include "messenger/core/usageactiontable.h"
#include "messengertestenv.h"
#include "twogamesplatform.h"

#include "testplatform/recorder.h"
#include "testplatform/testplatform.h"
#include "testplatform/fixtures.h"
#include "testplatform/tokenstore.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class WebServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform = quarn::test::makeTwoGamesPlatform(env.env());
        ASSERT_TRUE(platform->start()) << platform->errorString().toStdString();
        env.env().setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
        env.setSettings("fileHosts=127.0.0.1\n");
        token = testplatform::TokenStore(platform->fixtures()).issue(101, "messenger", 3600).accessToken;
    }

    testplatform::RecordedRequest lastRecord(const QString& channel) const
    {
        const auto records = platform->recorder().records(channel);
        return records.isEmpty() ? testplatform::RecordedRequest() : records.last();
    }

    void fixtureFile(const QString& name, const QByteArray& content)
    {
        env.env().writeFile("fixtures/files/" + name, content);
    }

    quarn::test::MessengerTestEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;
    QString token;
};

TEST_F(WebServicesTest, FormAndQueryValuesArriveAsTheyWere)
{
    QRestMgr rest;
    const QString tricky = "a&b=c+d %/?é";
    const QString body = rest.request(platform->httpOrigin() + "/quarn", {{"log", tricky}, {"x", "1"}}, QRestMgr::Form,
                                      false, -1, false);
    EXPECT_EQ(lastRecord("usagelog").form.value("log"), tricky);
    EXPECT_EQ(lastRecord("usagelog").form.value("x"), "1");
    EXPECT_EQ(lastRecord("usagelog").headers.value("content-type"), "application/x-www-form-urlencoded");

    const QString answer = rest.request(platform->httpOrigin() + "/game/purchasedgames?ip=1.2.3.4",
                                        {{"access_token", token}, {"note", tricky}}, QRestMgr::Form, true, -1, false);
    const testplatform::RecordedRequest get = lastRecord("messengerfile");
    EXPECT_EQ(get.query.value("ip"), "1.2.3.4") << "the address's own query is kept";
    EXPECT_EQ(get.query.value("note"), tricky);
    const QJsonArray games = QJsonDocument::fromJson(answer.toUtf8()).object().value("value").toArray();
    ASSERT_EQ(games.size(), 2);
    EXPECT_EQ(games.at(0).toObject().value("game_name").toString(), "Seven");
}

TEST_F(WebServicesTest, WaitingRequestEndsAtItsTimeLimit)
{
    platform->fixtures().setState("stall", QJsonObject{{"/game/purchasedgames", 5000}});
    QRestMgr rest;
    rest.setTimeout(300);
    QElapsedTimer clock;
    clock.start();
    const ResultInfo result = rest.requestResult(platform->httpOrigin() + "/game/purchasedgames",
                                                 {{"access_token", token}}, QRestMgr::Form, true, -1, false);
    EXPECT_FALSE(result.ok);
    EXPECT_LT(clock.elapsed(), 3000);
}

// A server of our own making that answers every request with a body of `size` bytes, sent all
// at once or a byte at a time every 50 ms (never silent long enough for a transfer timeout).
class RawHttpServer : public QObject
{
public:
    RawHttpServer(qint64 size, bool trickle) : m_size(size), m_trickle(trickle)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                              QByteArray::number(m_size) + "\r\n\r\n");
                if (!m_trickle) {
                    socket->write(QByteArray(int(m_size), 'x'));
                    return;
                }
                auto* drip = new QTimer(socket);
                connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                drip->start(50);
            });
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/answer").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    qint64 m_size;
    bool m_trickle;
};

TEST_F(WebServicesTest, RepliesAreCappedInSizeAndInTotalTime)
{
    RawHttpServer big(3 * 1024 * 1024, false);
    QRestMgr rest;
    rest.setMaxReplyBytes(1024 * 1024);
    EXPECT_FALSE(rest.requestResult(big.url(), {}, QRestMgr::Form, true, -1, false).ok)
        << "three MiB against a cap of one";
    rest.setMaxReplyBytes(QRestMgr::kDefaultMaxReplyBytes);
    EXPECT_TRUE(rest.requestResult(big.url(), {}, QRestMgr::Form, true, -1, false).ok) << "and under the default cap";

    RawHttpServer slow(100000, true);
    rest.setTimeout(1000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(rest.requestResult(slow.url(), {}, QRestMgr::Form, true, -1, false).ok);
    EXPECT_LT(clock.elapsed(), 10000) << "a server that trickles is cut at the time limit";
}

TEST_F(WebServicesTest, CertificatesAreVerified)
{
    QRestMgr rest;
    const ResultInfo trusted = rest.requestResult(platform->httpsOrigin() + "/game/purchasedgames", {{"access_token", token}},
                                   QRestMgr::Form, true, -1, true);
    EXPECT_TRUE(trusted.ok) << trusted.text.toStdString();
    env.env().setEnv("HVZU_CA_FILE", "");
    EXPECT_FALSE(rest.requestResult(platform->httpsOrigin() + "/game/purchasedgames", {{"access_token", token}},
                                    QRestMgr::Form, true, -1, true)
                     .ok)
        << "a server the system does not trust is refused";
}

TEST_F(WebServicesTest, UploadCarriesThePictureAndTheMembersToken)
{
    HV::MessengerUI::HVMessenger messenger;
    ASSERT_TRUE(messenger.mediator()->applySignIn({"host", "101@localhost", token.toStdString(), "refresh", 3600}));
    QImage shot(16, 10, QImage::Format_RGB32);
    shot.fill(Qt::blue);

    QHttpFileManager files(nullptr);
    QByteArray answer;
    int completions = 0;
    QObject::connect(&files, &QHttpFileManager::signal_upload_complete, [&](QByteArray& response) {
        answer = response;
        ++completions;
    });
    QSignalSpy failed(&files, &QHttpFileManager::signal_upload_error);
    files.upload(platform->httpsOrigin() + "/file/upload", shot, "/tmp/shot.png", "png", 16, 10);
    QTRY_COMPARE_WITH_TIMEOUT(completions + failed.count(), 1, 10000);
    ASSERT_EQ(completions, 1);
    const QJsonObject reply = QJsonDocument::fromJson(answer).object();
    EXPECT_EQ(reply.value("result").toString(), "0");

    const QJsonObject parts = lastRecord("messengerfile").json.toObject();
    const QJsonObject picture = parts.value("filename_0").toObject();
    EXPECT_EQ(picture.value("filename").toString(), QString(QByteArray("shot.png").toBase64()) + ".png");
    EXPECT_EQ(picture.value("content_type").toString(), "image/png");
    const QJsonObject contents = parts.value("contents").toObject().value("json").toObject();
    EXPECT_EQ(contents.value("token").toString(), token);
    EXPECT_EQ(contents.value("thumbnail").toArray().at(0).toObject().value("width").toInt(), 16);
    EXPECT_EQ(parts.value("base").toObject().value("json").toObject().value("encoding").toInt(-1), 0);

    const QString address = reply.value("value").toObject().value("url").toString();
    files.download(address, QString(), true, false);
    QSignalSpy downloaded(&files, &QHttpFileManager::signal_download_complete);
    ASSERT_TRUE(downloaded.wait(10000));
    QImage back;
    ASSERT_TRUE(back.loadFromData(files.downloadJobs().first()->data));
    EXPECT_EQ(back.size(), shot.size());
}

TEST_F(WebServicesTest, UploadNeverGoesOverPlainHttp)
{
    QHttpFileManager files(nullptr);
    QSignalSpy failed(&files, &QHttpFileManager::signal_upload_error);
    int completions = 0;
    QObject::connect(&files, &QHttpFileManager::signal_upload_complete, [&completions](QByteArray&) { ++completions; });
    files.upload(platform->httpOrigin() + "/file/upload", QImage(), "/tmp/none.png", "png", 1, 1);
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_EQ(failed.first().first().toInt(), QHttpFileManager::kRefused);
    EXPECT_TRUE(platform->recorder().records("messengerfile").isEmpty());
    EXPECT_EQ(completions, 0);
}

TEST_F(WebServicesTest, DownloadBatchesReportCompletionOnlyWhenAllSucceeded)
{
    fixtureFile("a.bin", "first file");
    fixtureFile("b.bin", "second file");
    fixtureFile("big.bin", QByteArray(4096, 'x'));
    const QString base = platform->httpOrigin() + "/file/download/";

    const struct
    {
        const char* name;
        QStringList urls;
        bool completes;
        int errors;
    } cases[] = {
        {"two good files", {base + "a.bin", base + "b.bin"}, true, 0},
        {"a missing file in the middle", {base + "a.bin", base + "missing.bin", base + "b.bin"}, false, 1},
        {"a host that is not the platform's", {base + "a.bin", "http://example.invalid/a.bin"}, false, 1},
        {"not http", {base + "a.bin", "file:///etc/passwd"}, false, 1},
        {"larger than the limit", {base + "big.bin"}, false, 1},
    };
    for (const auto& c : cases) {
        QHttpFileManager files(nullptr);
        files.setSizeLimit(1024);
        QSignalSpy done(&files, &QHttpFileManager::signal_download_complete);
        QSignalSpy failed(&files, &QHttpFileManager::signal_download_error);
        for (int i = 0; i < c.urls.size(); ++i)
            files.download(c.urls.at(i), QString(), i == c.urls.size() - 1, false);
        QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count() >= (c.completes ? 1 : c.errors), true, 10000);
        QTest::qWait(200);  // nothing more may follow
        EXPECT_EQ(done.count(), c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(failed.count(), c.errors) << c.name;
        if (c.completes) {
            EXPECT_EQ(files.downloadJobs().at(0)->data, QByteArray("first file")) << c.name;
            EXPECT_EQ(files.downloadJobs().at(1)->data, QByteArray("second file")) << c.name;
        }
    }
}

TEST_F(WebServicesTest, SecondBatchOnTheSameManagerCountsOnItsOwn)
{
    fixtureFile("a.bin", "first file");
    const QString base = platform->httpOrigin() + "/file/download/";
    QHttpFileManager files(nullptr);
    QSignalSpy done(&files, &QHttpFileManager::signal_download_complete);
    QSignalSpy failed(&files, &QHttpFileManager::signal_download_error);
    files.download(base + "missing.bin", QString(), true, false);
    ASSERT_TRUE(failed.wait(5000));
    files.download(base + "a.bin", QString(), true, false);
    ASSERT_TRUE(done.wait(5000)) << "a failure of the first batch does not hold back the second";
    EXPECT_EQ(files.downloadJobs().at(1)->data, QByteArray("first file"));
}

TEST(FileTransfer, DefaultPortIsDroppedFromDownloadAddresses)
{
    QHttpFileManager files(nullptr);
    files.download("http://127.0.0.1:80/file/download/a.bin", QString(), false, false);
    EXPECT_EQ(files.downloadJobs().first()->url, "http://127.0.0.1/file/download/a.bin");
}

} // namespace

namespace {

TEST_F(WebServicesTest, UsageActionReachesTheCollectorUnderItsRowsKey)
{
    // The controller reads its addresses once, at its first use in the process.
    env.env().setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
    sendUsageAction(UsageAction::FriendBlockOk);
    ASSERT_TRUE(platform->recorder().waitFor("messengerlog", 1, 10000));
    EXPECT_EQ(lastRecord("messengerlog").json.toObject().value("action_code").toString(), "friend.block.ok");
    sendUsageAction(kUsageActionCount);  // no such row: nothing sent
    QTest::qWait(300);
    EXPECT_EQ(platform->recorder().records("messengerlog").size(), 1);
}

} // namespace

namespace {

TEST_F(WebServicesTest, GameFriendRecommendationsListOtherOwners)
{
    env.env().writeFile("fixtures/accounts.json", R"({"accounts": [
        {"user_id": "alice", "password": "pw", "member_no": 101, "games": [7, 9]},
        {"user_id": "bob", "password": "pw", "member_no": 102, "nickname": "Bob", "games": [7]},
        {"user_id": "carol", "password": "pw", "member_no": 103, "games": [9]}]})");
    QRestMgr rest;
    const QJsonObject answer = QJsonDocument::fromJson(
        rest.request(platform->httpsOrigin() + "/msg/v1.0/recommend/gamefriend/list",
                     {{"access_token", token}, {"game_no", "7"}}, QRestMgr::Form, false, -1, true)
            .toUtf8()).object();
    const QJsonArray list = answer.value("value").toObject().value("list").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).toObject().value("nickname").toString(), "Bob");
}

} // namespace
