// Pages with a one-time code in their address open without the address on any command line:
// through a private forwarding page that only the member can read and that goes after use.
#include "platform/os/webpageopener.h"

#include "standinopener.h"
#include "tempenv.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using quarn::test::StandInOpener;

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    return condition();
}

unsigned modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777u : 0u;
}

class WebPageOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No session bus: the opener program is the road.
        env.setEnv("DBUS_SESSION_BUS_ADDRESS", "");
    }

    quarn::test::TempEnv env;
    StandInOpener opener{env};
};

} // namespace

TEST_F(WebPageOpenerTest, TheOpenerGetsAPrivatePageThatForwardsAndGoesAfterUse)
{
    WebPageOpener pages(nullptr, 300);
    QSignalSpy removed(&pages, &WebPageOpener::pageRemoved);
    const QUrl address("https://member.example/auth/login/launcher?code=one-time-7f3a&redirect_url=https%3A%2F%2Fx");
    opener.hold();
    ASSERT_TRUE(pages.open(address));
    ASSERT_TRUE(waitFor([&] { return !opener.calls().isEmpty(); })) << "the opener was started";

    const QString page = QUrl(opener.calls().first()).toLocalFile();
    EXPECT_TRUE(quarn::test::commandLinesHolding("one-time-7f3a").isEmpty())
        << qPrintable(quarn::test::commandLinesHolding("one-time-7f3a").join('\n'));
    EXPECT_EQ(QFileInfo(page).absolutePath(), pages.folder());
    EXPECT_EQ(modeOf(page), 0600u) << "the page";
    EXPECT_EQ(modeOf(pages.folder()), 0700u) << "its folder";
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("http-equiv=\"refresh\" content=\"0;url=" + address.toEncoded().replace('&', "&amp;")))
        << "the page forwards to the address";
    opener.release();
    ASSERT_TRUE(removed.wait(5000));
    EXPECT_EQ(removed.first().first().toString(), page);
    EXPECT_FALSE(QFileInfo::exists(page));
}

TEST_F(WebPageOpenerTest, OnlyWebAddressesAreOpened)
{
    WebPageOpener pages;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "hvzu://run/7/1/code", "https://",
                             "ftp://host/file"};
    for (const char* text : refused)
        EXPECT_FALSE(pages.open(QUrl(text))) << text;
    QTest::qWait(200);
    EXPECT_TRUE(opener.calls().isEmpty());
}

TEST_F(WebPageOpenerTest, AQuoteInTheAddressCannotLeaveTheAttribute)
{
    const QByteArray page = WebPageOpener::forwardingPage(QUrl("https://host/a?b=\"><script>x</script>&c='d'"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("b=\"")) << "the quote stays inside the address";
    EXPECT_TRUE(page.contains("b=%22"));
}
