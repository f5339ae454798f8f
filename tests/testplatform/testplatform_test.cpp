#include "httpfetch.h"
#include "platformfixture.h"

#include "testplatform/fixtures.h"
#include "testplatform/recorder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include "tempenv.h"

namespace testplatform::test {
namespace {

QJsonObject parseObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

TEST_F(PlatformTest, AnswersOnHttpAndOnVerifiedHttps)
{
    const FetchResult plain = fetch("GET", http("/"));
    EXPECT_EQ(plain.error, QNetworkReply::NoError) << plain.errorText.toStdString();
    EXPECT_EQ(plain.body, "127.0.0.1");

    const FetchResult secure = fetch("GET", https("/"), {}, {}, platform->caFile());
    EXPECT_EQ(secure.error, QNetworkReply::NoError) << secure.errorText.toStdString();
    EXPECT_EQ(secure.body, "127.0.0.1");

    const QString byName = QString("https://localhost:%1/").arg(platform->httpsPort());
    EXPECT_EQ(fetch("GET", byName, {}, {}, platform->caFile()).error, QNetworkReply::NoError)
        << "the certificate also names localhost";
}

TEST_F(PlatformTest, HttpsIsRefusedWithoutTheCa)
{
    QTemporaryDir other;
    TestPlatform::Options options;
    options.fixturesDir = fixturesDir();
    options.stateDir = other.path();
    TestPlatform second(options);
    ASSERT_TRUE(second.start());
    // Each start makes its own CA, so one platform's CA does not vouch for another's server.
    const FetchResult crossed = fetch("GET", https("/"), {}, {}, second.caFile());
    EXPECT_EQ(crossed.error, QNetworkReply::SslHandshakeFailedError);
}

TEST_F(PlatformTest, EnvFileNamesBothOriginsAndPorts)
{
    QFile file(platform->envFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject env = parseObject(file.readAll());
    EXPECT_EQ(env.value("httpOrigin").toString(), platform->httpOrigin());
    EXPECT_EQ(env.value("httpsOrigin").toString(), platform->httpsOrigin());
    EXPECT_EQ(env.value("ports").toObject().value("patchApiPort").toInt(), platform->httpPort());
    EXPECT_EQ(env.value("ports").toObject().value("memoApiPort").toInt(), platform->httpPort());
    EXPECT_EQ(env.value("fields").toObject().value("usageLogUrl").toString(), platform->httpOrigin() + "/quarn");
    EXPECT_EQ(env.value("fields").toObject().value("publicIpUrl").toString(), platform->httpOrigin() + "/");
}

TEST_F(PlatformTest, FixturesWrittenAfterStartAreRead)
{
    EXPECT_EQ(fetch("GET", http("/")).body, "127.0.0.1");
    writeFixture("platform.json", R"({"publicIp": "203.0.113.7"})");
    EXPECT_EQ(fetch("GET", http("/")).body, "203.0.113.7");
    platform->fixtures().setState("publicIp", "198.51.100.2");
    EXPECT_EQ(fetch("GET", http("/")).body, "198.51.100.2") << "the state overlay wins over the file";
}

TEST(Fixtures, PathsStayInsideTheFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sub");
    QFile::link("/etc", dir.path() + "/outside");
    const Fixtures fixtures(dir.path());
    const struct
    {
        const char* name;
        const char* path;
        bool allowed;
    } cases[] = {
        {"a plain file name is allowed", "games.json", true},
        {"a file in a subfolder is allowed", "sub/x.json", true},
        {"a step back inside the folder is allowed", "sub/../games.json", true},
        {"a parent reference is refused", "../games.json", false},
        {"a parent reference after a folder is refused", "sub/../../games.json", false},
        {"an absolute path is refused", "/etc/passwd", false},
        {"a symlink out of the folder is refused", "outside/passwd", false},
        {"a backslash path is refused", "..\\games.json", false},
        {"an empty path is refused", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!fixtures.filePath(c.path).isEmpty(), c.allowed) << c.name;
}

TEST(Fixtures, UnreadableFilesAreUndefined)
{
    QTemporaryDir dir;
    QFile broken(dir.path() + "/broken.json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{not json");
    broken.close();
    const Fixtures fixtures(dir.path());
    EXPECT_TRUE(fixtures.json("broken.json").isUndefined());
    EXPECT_TRUE(fixtures.json("missing.json").isUndefined());
    EXPECT_TRUE(fixtures.json("../broken.json").isUndefined());
}

TEST(Recorder, WaitForSeesRecordsFromAnotherThread)
{
    Recorder recorder;
    EXPECT_FALSE(recorder.waitFor("x", 1, 50));
    std::thread writer([&recorder] {
        for (int i = 0; i < 3; ++i)
            recorder.record("x", RecordedRequest{});
    });
    EXPECT_TRUE(recorder.waitFor("x", 3, 10000));
    writer.join();
    EXPECT_EQ(recorder.count("x"), 3);
    EXPECT_EQ(recorder.count("y"), 0);
}

TEST_F(PlatformTest, WaitForKeepsTheCallersEventLoopRunning)
{
    // The request is sent asynchronously from this very thread; it only goes out if waitFor
    // keeps processing events.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(http("/quarn"))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = manager.post(request, encodeForm({{"log", R"({"action_code":"client.start"})"}}));
    EXPECT_TRUE(platform->recorder().waitFor("usagelog", 1, 10000));
    delete reply;
}

TEST_F(PlatformTest, FormValuesRoundTrip)
{
    const QString awkward = QString::fromUtf8("a&b=c+d%20e %ZZ 비밀번호 ü");
    const QJsonObject record{{"action_code", "login.try"}, {"action_info", QJsonObject{{"text", awkward}}}};
    const QByteArray body =
        encodeForm({{"log", QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))}});
    ASSERT_EQ(fetch("POST", http("/quarn"), body, "application/x-www-form-urlencoded").error, QNetworkReply::NoError);
    const QList<RecordedRequest> records = platform->recorder().records("usagelog");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].json.toObject(), record);
    EXPECT_EQ(records[0].body, body) << "the raw body is kept as sent";
}

TEST_F(PlatformTest, LargeFormBodiesAreAccepted)
{
    const QString big(20000, QChar('x'));
    const QByteArray body = encodeForm({{"log", QString(R"({"action_code":"%1"})").arg(big)}});
    const FetchResult reply = fetch("POST", http("/quarn"), body, "application/x-www-form-urlencoded");
    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(platform->recorder().count("usagelog"), 1);
    EXPECT_EQ(platform->recorder().records("usagelog")[0].json.toObject().value("action_code").toString(), big);
}

TEST_F(PlatformTest, StallHoldsOnlyTheMatchingPrefix)
{
    platform->fixtures().setState("stall", QJsonObject{{"/quarn", 5000}});
    const FetchResult stalled = fetch("POST", http("/quarn"), "log=%7B%7D", "application/x-www-form-urlencoded",
                                      {}, 300);
    EXPECT_EQ(stalled.error, QNetworkReply::OperationCanceledError) << "the client gave up first";
    EXPECT_EQ(fetch("GET", http("/"), {}, {}, {}, 3000).error, QNetworkReply::NoError)
        << "other routes answer while one stalls";
    platform->fixtures().setState("stall", QJsonObject{});
    EXPECT_EQ(fetch("POST", http("/quarn"), "log=%7B%7D", "application/x-www-form-urlencoded").error,
              QNetworkReply::NoError);
}

TEST_F(PlatformTest, CannedAnswersLastTheirNumberOfTimes)
{
    writeFixture("platform.json", R"({"answers": {"/": {"times": 2, "status": 200, "json": {"result": "503"}}}})");
    EXPECT_EQ(parseObject(fetch("GET", http("/")).body).value("result").toString(), "503");
    EXPECT_EQ(parseObject(fetch("GET", https("/"), {}, {}, platform->caFile()).body).value("result").toString(),
              "503");
    EXPECT_EQ(fetch("GET", http("/")).body, "127.0.0.1") << "the third request gets the service again";

    platform->fixtures().setState("answers", QJsonObject{{"/", QJsonObject{{"status", 500}, {"text", "down"}}}});
    const FetchResult failing = fetch("GET", http("/"));
    EXPECT_EQ(failing.status, 500);
    EXPECT_EQ(failing.body, "down");
}

TEST_F(PlatformTest, ControlRoutesServeRecordsAndState)
{
    fetch("GET", http("/"));
    const QJsonArray records = QJsonDocument::fromJson(fetch("GET", http("/__test/records?channel=echo")).body).array();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].toObject().value("path").toString(), "/");

    EXPECT_EQ(fetch("POST", http("/__test/state"), R"({"publicIp": "192.0.2.1"})", "application/json").status, 200);
    EXPECT_EQ(fetch("GET", http("/")).body, "192.0.2.1");
    EXPECT_EQ(parseObject(fetch("GET", http("/__test/state?key=publicIp")).body).value("value").toString(),
              "192.0.2.1");

    fetch("DELETE", http("/__test/records?channel=echo"));
    EXPECT_EQ(platform->recorder().count("echo"), 0);
}

TEST(Program, PrintsItsPortsAndStopsOnTerm)
{
    QTemporaryDir fixtures;
    QTemporaryDir state;
    QProcess program;
    program.setProgram(quarn::test::binDir() + "/hvzu-testplatform");
    program.setArguments({"--fixtures", fixtures.path(), "--port", "0", "--state", state.path()});
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));

    const QMap<QString, QString> printed = readPrinted(program, 6);
    ASSERT_EQ(printed.size(), 6) << program.readAllStandardError().toStdString();
    EXPECT_NE(printed.value("http_port").toInt(), 0);
    EXPECT_NE(printed.value("https_port").toInt(), 0);
    EXPECT_TRUE(printed.value("ca_file").startsWith(state.path()));
    EXPECT_TRUE(QFile::exists(printed.value("env_file")));
    EXPECT_TRUE(printed.value("update_key").startsWith(state.path()));
    EXPECT_TRUE(QFile::exists(printed.value("update_public_key")));

    const QString origin = "https://127.0.0.1:" + printed.value("https_port");
    EXPECT_EQ(fetch("GET", origin + "/", {}, {}, printed.value("ca_file")).body, "127.0.0.1");

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace testplatform::test
