// Pages with a one-time code in their address open without the address on any command line:
// through a private forwarding page that only the member can read and that goes after use.
#include "platform/os/webpageopener.h"

#include "standinopener.h"
#include "tempenv.h"

#include <QFile>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The desktop's portal as a stand-in on a private session bus: it reads the page it is handed.
class StandInPortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    QByteArrayList pages;

public slots:
    QDBusObjectPath OpenFile(const QString&, const QDBusUnixFileDescriptor& fd, const QVariantMap&)
    {
        QFile page;
        if (page.open(::dup(fd.fileDescriptor()), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            pages << page.readAll();
        return QDBusObjectPath("/org/freedesktop/portal/desktop/request/1");
    }
};

// A session bus of the test's own (dbus-daemon), ended with the object.
class PrivateBus
{
public:
    bool start(const QString& folder)
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            return false;
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       "--address=unix:path=" + folder + "/bus"});
        if (!m_daemon.waitForStarted(5000))
            return false;
        while (m_address.isEmpty() && m_daemon.waitForReadyRead(10000))
            m_address = m_daemon.readAllStandardOutput().trimmed();
        return !m_address.isEmpty();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    QByteArray address() const { return m_address; }

private:
    QProcess m_daemon;
    QByteArray m_address;
};

} // namespace

// Where a session bus offers the portal, it gets the page itself as a descriptor: not even the
// page's name reaches a command line, and the opener program is not started.
TEST_F(WebPageOpenerTest, ThePortalGetsThePageAsADescriptorWhereTheSessionHasOne)
{
    PrivateBus bus;
    if (!bus.start(env.root()))
        GTEST_SKIP() << "no dbus-daemon here";
    env.setEnv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    QDBusConnection portalSide = QDBusConnection::connectToBus(QString::fromLatin1(bus.address()), "stand-in portal");
    ASSERT_TRUE(portalSide.isConnected());
    StandInPortal portal;
    ASSERT_TRUE(portalSide.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalSide.registerService("org.freedesktop.portal.Desktop"));

    WebPageOpener pages(nullptr, 300);
    const QUrl address("https://member.example/auth/login/launcher?code=portal-code-1");
    ASSERT_TRUE(pages.open(address));
    EXPECT_TRUE(waitFor([&] { return !portal.pages.isEmpty(); })) << "the portal was asked";
    ASSERT_EQ(portal.pages.size(), 1);
    EXPECT_TRUE(portal.pages.first().contains(address.toEncoded()));
    QTest::qWait(300);
    EXPECT_TRUE(opener.calls().isEmpty()) << "no opener program besides";

    // Without the portal on the bus the opener program takes over.
    portalSide.unregisterService("org.freedesktop.portal.Desktop");
    ASSERT_TRUE(pages.open(QUrl("https://member.example/other")));
    EXPECT_TRUE(waitFor([&] { return !opener.calls().isEmpty(); }));
    QDBusConnection::disconnectFromBus("stand-in portal");
}

#include "webpageopener_test.moc"
