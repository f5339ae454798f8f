#include "tempenv.h"

#include "platform/http/httpclient.h"
#include "testplatform/testplatform.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class Collect : public http::DownloadSink
{
public:
    bool begin(bool resumed) override
    {
        resumedFlag = resumed;
        if (!resumed)
            data.clear();
        return true;
    }
    bool write(const char* bytes, size_t size) override
    {
        data.append(bytes, static_cast<int>(size));
        return true;
    }
    QByteArray data;
    bool resumedFlag = false;
};

struct Served
{
    quarn::test::TempEnv env;
    std::unique_ptr<testplatform::TestPlatform> platform;
    QByteArray content;

    Served()
    {
        content = QByteArray(100000, 'a') + QByteArray(100000, 'b');
        env.writeFile("fixtures/patch/1/1/file.bin.gz", content);
        testplatform::TestPlatform::Options options;
        options.fixturesDir = env.root() + "/fixtures";
        platform = std::make_unique<testplatform::TestPlatform>(options);
    }
};

} // namespace

TEST(HttpClient, DownloadsWholeOrFromAnOffset)
{
    Served served;
    ASSERT_TRUE(served.platform->start());
    served.env.setEnv("HVZU_CA_FILE", served.platform->caFile().toLocal8Bit());
    struct Case
    {
        const char* name;
        QString origin;
        int64_t offset;
    } cases[] = {
        {"a whole file over http", served.platform->httpOrigin(), 0},
        {"the rest of a file over http", served.platform->httpOrigin(), 150000},
        {"the rest of a file over https with the platform's CA", served.platform->httpsOrigin(), 99999},
    };
    http::HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collect sink;
        const http::HttpResult result =
            client.download((c.origin + "/game/1/1/file.bin.gz").toStdString(), c.offset, sink);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(sink.data, served.content.mid(static_cast<int>(c.offset)));
        EXPECT_EQ(sink.resumedFlag, c.offset > 0);
        const auto sent = served.platform->recorder().records("download").last();
        EXPECT_EQ(sent.headers.value("range"), c.offset > 0 ? QString("bytes=%1-").arg(c.offset) : QString());
        EXPECT_EQ(sent.headers.value("user-agent"), "CLIENT_VEX");
    }
}

TEST(HttpClient, RefusesAServerItCannotVerify)
{
    Served served;
    ASSERT_TRUE(served.platform->start());
    served.env.setEnv("HVZU_CA_FILE", "");
    http::HttpClient client;
    Collect sink;
    const http::HttpResult result =
        client.download((served.platform->httpsOrigin() + "/game/1/1/file.bin.gz").toStdString(), 0, sink);
    EXPECT_EQ(result.status, http::HttpResult::Status::Network);
    EXPECT_TRUE(sink.data.isEmpty());
}

TEST(HttpClient, ReportsRefusedConnectionsAndErrorStatuses)
{
    Served served;
    ASSERT_TRUE(served.platform->start());
    const std::string missing = (served.platform->httpOrigin() + "/game/1/1/none.gz").toStdString();
    const quint16 closedPort = served.platform->httpPort();
    http::HttpClient client;
    Collect sink;
    EXPECT_EQ(client.download(missing, 0, sink).status, http::HttpResult::Status::HttpError);
    served.platform->stop();
    EXPECT_EQ(client.download("http://127.0.0.1:" + std::to_string(closedPort) + "/x", 0, sink).status,
              http::HttpResult::Status::Network);
}

TEST(HttpClient, LogsAddressesWithoutTheirQuery)
{
    EXPECT_EQ(http::HttpClient::loggable("http://h/p/get_live_version?service_code=1&token=x"),
              "http://h/p/get_live_version");
    EXPECT_EQ(http::HttpClient::loggable("http://h/p#frag"), "http://h/p");
    EXPECT_EQ(http::HttpClient::encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}
