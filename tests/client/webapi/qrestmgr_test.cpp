#include "client/webapi/loginfailure.h"
#include "client/webapi/qrestmgr.h"
#include "client/webapi/webapicommon.h"
#include "client/webapi/weblog.h"

#include "textreceiver.h"
#include "webplatformfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrl>

namespace {

using Receiver = TextReceiver;

const QString kAwkwardPassword = QStringLiteral("a&b=c+d%25 é");

} // namespace

TEST(QRestMgrBody, BodiesAreBuiltInKeyOrderAndEncoded)
{
    struct Case
    {
        const char* description;
        QMap<QString, QString> params;
        bool asQuery;
        int kind;
        QByteArray expected;
    };
    const Case cases[] = {
        {"a GET query is percent-encoded with its question mark", {{"b", "2"}, {"a", "x y"}}, true, QRestMgr::Form,
         "?a=x%20y&b=2"},
        {"a GET without parameters adds nothing", {}, true, QRestMgr::Form, ""},
        {"form fields end with an ampersand", {{"b", "2"}, {"a", "x y"}}, false, QRestMgr::Form, "a=x%20y&b=2&"},
        {"reserved characters of a form value are encoded", {{"user_pwd", kAwkwardPassword}}, false, QRestMgr::Form,
         "user_pwd=a%26b%3Dc%2Bd%2525%20%C3%A9&"},
        {"a JSON body is the values joined", {{"json", "{\"a\":1}"}}, false, QRestMgr::Json, "{\"a\":1}"},
        {"an unknown kind is sent as form text", {{"k", "v"}}, false, 7, "k=v&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QRestMgr::makeBody(c.params, c.asQuery, c.kind), c.expected) << c.description;
}

TEST(QRestMgrBody, MultipartBodyIsRealFormData)
{
    const QByteArray body = QRestMgr::makeBody({{"a", "1"}, {"b", "x&y"}}, false, QRestMgr::Multipart, "BOUNDARY");
    EXPECT_EQ(body, "--BOUNDARY\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
                    "--BOUNDARY\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\nx&y\r\n"
                    "--BOUNDARY--\r\n");
}

class QRestMgrTest : public WebPlatformFixture
{
protected:
    QString collector(bool https) const
    {
        return (https ? platform->httpsOrigin() : platform->httpOrigin()) + "/quarn";
    }
    void stall(const QString& path, int ms) { platform->fixtures().setState("stall", QJsonObject{{path, ms}}); }

    QRestMgr rest;
};

TEST_F(QRestMgrTest, FormFieldsArriveIntactOverHttpAndVerifiedHttps)
{
    for (const bool https : {false, true}) {
        platform->recorder().clearAll();
        const QString reply = rest.httpRequest(collector(https), {{"log", kAwkwardPassword}, {"x", "1"}},
                                               QRestMgr::Form, false, platform->httpPort(), https, 5000);
        ASSERT_TRUE(platform->recorder().waitFor("usagelog", 1, 5000)) << "https=" << https << " " << qPrintable(reply);
        const auto record = platform->recorder().records("usagelog").first();
        EXPECT_EQ(record.method, "POST");
        EXPECT_EQ(record.form.value("log"), kAwkwardPassword);
        EXPECT_EQ(record.form.value("x"), "1");
        EXPECT_EQ(record.headers.value("content-type"), "application/x-www-form-urlencoded");
    }
}

TEST_F(QRestMgrTest, GetSendsTheParametersAsAQuery)
{
    const QString reply = rest.httpRequest(platform->httpOrigin() + "/", {{"q", kAwkwardPassword}}, QRestMgr::Form,
                                           true, platform->httpPort(), false, 5000);
    EXPECT_EQ(reply, "127.0.0.1");
    ASSERT_EQ(platform->recorder().count("echo"), 1);
    const auto record = platform->recorder().records("echo").first();
    EXPECT_EQ(record.method, "GET");
    EXPECT_EQ(record.query.value("q"), kAwkwardPassword);
}

TEST_F(QRestMgrTest, JsonBodyIsSentAsItIsWithItsContentType)
{
    rest.httpRequest(collector(false), {{"j", "{\"log\":1}"}}, QRestMgr::Json, false, platform->httpPort(), false, 5000);
    ASSERT_TRUE(platform->recorder().waitFor("usagelog", 1, 5000));
    const auto record = platform->recorder().records("usagelog").first();
    EXPECT_EQ(record.headers.value("content-type"), "application/json");
    EXPECT_EQ(record.body, "{\"log\":1}");
}

TEST_F(QRestMgrTest, PortArgumentCountsOnlyWithoutHttps)
{
    // Plain HTTP: the port argument wins over the one written in the address.
    QUrl wrongPort(collector(false));
    wrongPort.setPort(1);
    rest.httpRequest(wrongPort.toString(), {{"log", "{}"}}, QRestMgr::Form, false, platform->httpPort(), false, 5000);
    EXPECT_EQ(platform->recorder().count("usagelog"), 1);
    // HTTPS: the address's own port is used whatever the argument says.
    rest.httpRequest(collector(true), {{"log", "{}"}}, QRestMgr::Form, false, 80, true, 5000);
    EXPECT_EQ(platform->recorder().count("usagelog"), 2);
}

TEST_F(QRestMgrTest, UntrustedCertificateIsRefused)
{
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    env.setEnv("HVZU_CA_FILE", "");
    QSslConfiguration::setDefaultConfiguration(QSslConfiguration());
    const QString reply = rest.httpRequest(collector(true), {{"log", "{}"}}, QRestMgr::Form, false, 443, true, 5000);
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_EQ(platform->recorder().count("usagelog"), 0);
    EXPECT_FALSE(reply.isEmpty());
}

// Another platform's certificate is signed by a CA this client does not trust.
TEST_F(QRestMgrTest, ARefusedCertificateSaysTheServerCouldNotBeVerified)
{
    testplatform::TestPlatform::Options options;
    options.fixturesDir = fixtures.path();
    testplatform::TestPlatform stranger(options);
    ASSERT_TRUE(stranger.start());
    const QString reply =
        rest.httpRequest(stranger.httpsOrigin() + "/quarn", {{"log", "{}"}}, QRestMgr::Form, false, 443, true, 5000);
    stranger.stop();
    EXPECT_EQ(stranger.recorder().count("usagelog"), 0);
    EXPECT_TRUE(isUnverifiedServerText(reply)) << qPrintable(reply);
    EXPECT_TRUE(isNetworkErrorText(reply)) << "it is a failure of the transport";
    const LoginFailure failure = LoginFailure::forReply(reply, getResultCode(reply), true, QString());
    EXPECT_EQ(failure.title, "Network Error");
    EXPECT_EQ(failure.message, "The server could not be verified.");
    EXPECT_EQ(LoginFailure::forReply("Host x not found", -1, true, QString()).message,
              "Failed to connect. Check the network connection.");
}

TEST_F(QRestMgrTest, SecretsNeverGoToAPlainAddressAndHttpsAddressesAlwaysUseTls)
{
    struct Case
    {
        const char* description;
        QMap<QString, QString> params;
        bool https;       // the address
        bool reachesIt;
    };
    const Case cases[] = {
        {"a token to a plain address is refused unsent", {{"access_token", "T"}}, false, false},
        {"a password too", {{"user_pwd", "P"}}, false, false},
        {"and a token inside a JSON value", {{"value", "{\"access_token\":\"T\"}"}}, false, false},
        {"a log record goes as it is", {{"log", "{}"}}, false, true},
        {"a token to an https address goes, the flag notwithstanding", {{"access_token", "T"}}, true, true},
    };
    for (const Case& c : cases) {
        platform->recorder().clearAll();
        const QString reply =
            rest.httpRequest(collector(c.https), c.params, QRestMgr::Form, false, platform->httpPort(), false, 5000);
        EXPECT_EQ(platform->recorder().count("usagelog"), c.reachesIt ? 1 : 0) << c.description;
        EXPECT_EQ(platform->recorder().count("plainhttp"), c.https || !c.reachesIt ? 0 : 1) << c.description;
        if (!c.reachesIt) {
            EXPECT_EQ(getResultCode(reply), -1) << c.description;
        }
    }
}

TEST_F(QRestMgrTest, AnAnswerAboveTheCapIsRefusedOnce)
{
    const QString big(17 * 1024 * 1024, QLatin1Char('x'));
    platform->fixtures().setState("answers", QJsonObject{{"/quarn", QJsonObject{{"text", big}, {"times", 5}}}});
    for (const bool async : {false, true}) {
        platform->fixtures().setState("__answerUses", QJsonObject());
        QString reply;
        if (async) {
            Receiver receiver;
            QSignalSpy received(&receiver, &Receiver::received);
            rest.httpRequestAsync(collector(true), {{"log", "{}"}}, &receiver, "onResult", QRestMgr::Form, false, 443,
                                  true, 10000);
            ASSERT_TRUE(received.wait(20000));
            reply = receiver.results.first();
        } else {
            reply = rest.httpRequest(collector(true), {{"log", "{}"}}, QRestMgr::Form, false, 443, true, 10000);
        }
        EXPECT_EQ(reply, "The answer is larger than the client accepts") << async;
        EXPECT_EQ(platform->fixtures().state("__answerUses").toObject().value("/quarn").toInt(), 1)
            << "a refused answer is not asked for again";
    }
}

TEST_F(QRestMgrTest, SilentServerIsTriedThreeTimesThenReportsCancellation)
{
    stall("/quarn", 1500);
    const QString reply =
        rest.httpRequest(collector(false), {{"log", "{}"}}, QRestMgr::Form, false, platform->httpPort(), false, 200);
    EXPECT_EQ(reply, "Operation canceled");
    // Each stalled attempt is handled (and recorded) once its stall ends.
    EXPECT_TRUE(platform->recorder().waitFor("usagelog", 3, 10000));
    EXPECT_EQ(platform->recorder().count("usagelog"), 3);
}

TEST_F(QRestMgrTest, ServerErrorIsNotRetriedAndItsLogLineHoldsNoQuery)
{
    QStringList lines;
    setWebLogSink([&lines](const QString& line) { lines.append(line); });
    platform->fixtures().setState("answers", QJsonObject{{"/", QJsonObject{{"status", 500}, {"text", "secret body"}, {"times", 5}}}});

    const QString reply = rest.httpRequest(platform->httpOrigin() + "/", {{"ticket", "TOKEN123"}}, QRestMgr::Form,
                                           true, platform->httpPort(), false, 5000);
    setWebLogSink(nullptr);

    EXPECT_TRUE(reply.contains("Internal Server Error")) << qPrintable(reply);
    EXPECT_EQ(platform->fixtures().state("__answerUses").toObject().value("/").toInt(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("QRestMgr::httpRequest  Failed,  url=" + platform->httpOrigin() + "/, res="))
        << qPrintable(lines[0]);
    EXPECT_FALSE(lines[0].contains("TOKEN123"));
    EXPECT_FALSE(lines[0].contains("secret body"));
}

TEST_F(QRestMgrTest, NothingIsSentBeforeTheApplicationHasANetworkManager)
{
    setApplicationNetworkProvider(nullptr);
    EXPECT_EQ(rest.httpRequest(collector(false), {{"log", "{}"}}, QRestMgr::Form, false, platform->httpPort(), false,
                               5000),
              QString());
    Receiver receiver;
    rest.httpRequestAsync(collector(false), {{"log", "{}"}}, &receiver, "onResult", QRestMgr::Form, false,
                          platform->httpPort(), false, 5000);
    QTest::qWait(200);
    EXPECT_EQ(receiver.results, QStringList{QString()});
    EXPECT_EQ(platform->recorder().count("usagelog"), 0);
}

TEST_F(QRestMgrTest, AsyncResultReachesTheNamedSlotOnce)
{
    Receiver receiver;
    QSignalSpy spy(&receiver, &Receiver::received);
    rest.httpRequestAsync(platform->httpOrigin() + "/", {}, &receiver, "onResult", QRestMgr::Form, true,
                          platform->httpPort(), false, 5000);
    ASSERT_TRUE(spy.wait(5000));
    QTest::qWait(50);
    EXPECT_EQ(receiver.results, QStringList{"127.0.0.1"});
}

TEST_F(QRestMgrTest, AsyncRequestToAStalledServerEndsAtItsDeadline)
{
    stall("/quarn", 3000);
    Receiver receiver;
    QSignalSpy spy(&receiver, &Receiver::received);
    rest.httpRequestAsync(collector(false), {{"log", "{}"}}, &receiver, "onResult", QRestMgr::Form, false,
                          platform->httpPort(), false, 200);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(receiver.results, QStringList{"Operation canceled"});
}

TEST_F(QRestMgrTest, ReceiverDestroyedBeforeTheReplyGetsNothing)
{
    stall("/quarn", 300);
    auto receiver = std::make_unique<Receiver>();
    rest.httpRequestAsync(collector(false), {{"log", "{}"}}, receiver.get(), "onResult", QRestMgr::Form, false,
                          platform->httpPort(), false, 5000);
    receiver.reset();
    // The request still completes on the server; nothing may crash or be delivered.
    EXPECT_TRUE(platform->recorder().waitFor("usagelog", 1, 5000));
    QTest::qWait(200);
}

