#include "platform/hvcurl/hvcurl.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <condition_variable>
#include <mutex>

using quarn::test::WebApiTestBed;

namespace {

class HvcurlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bed.start()); }

    QJsonObject parsed(const std::string& answer)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    }

    WebApiTestBed bed;
};

// Collects completions of post_async from its worker thread.
struct Completions
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int, std::string>> calls;

    hvcurl_completion callback()
    {
        return [this](int code, std::string answer) {
            std::lock_guard<std::mutex> lock(mutex);
            calls.emplace_back(code, std::move(answer));
            changed.notify_all();
        };
    }
    bool waitFor(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return calls.size() >= n; });
    }
};

TEST_F(HvcurlTest, PostSyncSendsPercentEncodedPairsOverVerifiedTls)
{
    std::vector<std::string> params{"access_token", "a&b=c+d%e f/ü", "ip", "10.0.0.1"};
    std::string answer = "stale";
    const std::string url = bed.https() + "/oauth/api/expire";
    const int code = post_sync(url.c_str(), &params, 443, 1, 10, &answer);

    EXPECT_EQ(code, 200);
    EXPECT_EQ(parsed(answer).value("result").toString(), "557") << answer;
    const auto records = bed.records("talk");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].method, "POST");
    EXPECT_EQ(records[0].form.value("access_token"), QString::fromUtf8("a&b=c+d%e f/ü"));
    EXPECT_EQ(records[0].form.value("ip"), "10.0.0.1");
    EXPECT_EQ(WebApiTestBed::formNames(records[0].body), (QStringList{"access_token", "ip"}));
}

TEST_F(HvcurlTest, RefusesWhatItMustNotSend)
{
    struct Case
    {
        const char* name;
        std::string url;
        unsigned char secure;
        bool trustCa;
    };
    const Case cases[] = {
        {"a secure request to a plain http address is not sent", bed.http() + "/oauth/api/expire", 1, true},
        {"a server whose certificate is not trusted gets nothing", bed.https() + "/oauth/api/expire", 1, false},
        {"an address of another scheme is not sent", "ftp://127.0.0.1/oauth/api/expire", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.env().setEnv("HVZU_CA_FILE", c.trustCa ? bed.platform().caFile().toLocal8Bit() : QByteArray());
        std::vector<std::string> params{"ip", "1"};
        std::string answer = "stale";
        EXPECT_LT(post_sync(c.url.c_str(), &params, 443, c.secure, 5, &answer), 0);
        EXPECT_TRUE(answer.empty());
    }
    EXPECT_EQ(bed.records("talk").size(), 0);
}

TEST_F(HvcurlTest, PortArgumentServesAnAddressWithoutPort)
{
    std::vector<std::string> params;
    std::string answer;
    const std::string url = "https://127.0.0.1/oauth/api/expire";
    EXPECT_EQ(post_sync(url.c_str(), &params, bed.platform().httpsPort(), 1, 10, &answer), 200);
    EXPECT_EQ(bed.records("talk").size(), 1);
}

TEST_F(HvcurlTest, StalledServerEndsAtTheLimit)
{
    bed.platform().fixtures().setState("stall", QJsonObject{{"/oauth/api/expire", 20000}});
    std::vector<std::string> params{"ip", "1"};
    std::string answer = "stale";
    const std::string url = bed.https() + "/oauth/api/expire";
    EXPECT_LT(post_sync(url.c_str(), &params, 443, 1, 1, &answer), 0);
    EXPECT_TRUE(answer.empty());
}

TEST_F(HvcurlTest, PostAsyncCopiesItsInputsAndCompletesOnce)
{
    Completions done;
    {
        std::string url = bed.http() + "/quarn";
        std::vector<std::string> params{"log", R"({"action_code":"a.b"})"};
        EXPECT_EQ(post_async(url.c_str(), &params, 80, 0, 5, done.callback()), 0);
        url.assign(url.size(), 'x');
        params.clear();
    }
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.calls[0].first, 200);
    EXPECT_EQ(parsed(done.calls[0].second).value("result").toString(), "0");
    ASSERT_TRUE(bed.platform().recorder().waitFor("usagelog", 1, 5000));
    EXPECT_EQ(bed.records("usagelog")[0].json.toObject().value("action_code").toString(), "a.b");
    EXPECT_EQ(done.calls.size(), 1u);
}

TEST_F(HvcurlTest, PostAsyncCompletesOnceWhenNothingAnswers)
{
    Completions done;
    // The platform stops first, so its port no longer accepts.
    const std::string url = bed.http() + "/quarn";
    bed.platform().stop();
    std::vector<std::string> params{"log", "{}"};
    post_async(url.c_str(), &params, 80, 0, 2, done.callback());
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_LT(done.calls[0].first, 0);
    EXPECT_TRUE(done.calls[0].second.empty());
    EXPECT_EQ(done.calls.size(), 1u);
}

} // namespace
