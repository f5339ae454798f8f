#include "apptestbed.h"

#include "client/app/application.h"
#include "client/records/gamemap.h"
#include "client/core/startupvalues.h"
#include "client/webapi/environment.h"
#include "client/webapi/webapicert.h"
#include "platform/os/registry.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

OpenedPages*& currentPages()
{
    static OpenedPages* pages = nullptr;
    return pages;
}

} // namespace

OpenedPages::OpenedPages()
{
    currentPages() = this;
    reinstall();
}

OpenedPages::~OpenedPages()
{
    if (currentPages() == this)
        currentPages() = nullptr;
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedPages::reinstall()
{
    if (OpenedPages* pages = currentPages()) {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), pages, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), pages, "open");
    }
}

void OpenedPages::open(const QUrl& url)
{
    urls.append(url);
}

namespace {

void writeJson(const QString& path, const QJsonObject& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(QJsonDocument(content).toJson());
}

} // namespace

AppTestBed::AppTestBed()
{
    writeAccounts(QJsonArray{demoAccount()});
    testplatform::TestPlatform::Options options;
    options.fixturesDir = fixtures.path();
    platform = std::make_unique<testplatform::TestPlatform>(options);
    EXPECT_TRUE(platform->start()) << qPrintable(platform->errorString());
    env.setEnv("HVZU_CA_FILE", platform->caFile().toLocal8Bit());
    env.setEnv("HVZU_ENV_FILE", platform->envFile().toLocal8Bit());
    env.setEnv("HVZU_SETTINGS_FILE", (env.root() + "/no-settings.ini").toLocal8Bit());
    // A first start takes the desktop's language; the bed's desktop is Korean whatever the
    // machine running the tests is set to. A test may set LC_ALL to try another.
    env.setEnv("LC_ALL", "");
    env.setEnv("LC_MESSAGES", "");
    env.setEnv("LANG", "ko_KR.UTF-8");
    initEnvironment(QStringLiteral("env_live"));

    startup.appDir = env.programDir() + QLatin1Char('/');
    startup.appName = QStringLiteral("quarn");
    startup.dataDir = startup.appDir;
    // Start-up makes the data folder the current one.
    env.enterFolder();
}

AppTestBed::~AppTestBed()
{
    if (platform)
        platform->stop();
}

void AppTestBed::writeAccounts(const QJsonArray& accounts) const
{
    writeJson(fixtures.path() + QStringLiteral("/accounts.json"), QJsonObject{{QStringLiteral("accounts"), accounts}});
}

void AppTestBed::writeSettings(const QJsonObject& general) const
{
    writeJson(env.programDir() + QStringLiteral("/zuconf.json"), QJsonObject{{QStringLiteral("general"), general}});
}

void AppTestBed::answerLocationQuestion() const
{
    env.writeFile(QStringLiteral("registry.json"), QByteArray());
    quarn::os::Registry::setString(HKEY_CURRENT_USER, registryRoot, QStringLiteral("ConnTypeSel"),
                                   QStringLiteral("20240101000000"));
}

bool AppTestBed::useDisplay(quarn::test::PrivateXServer& display)
{
    if (!display.start())
        return false;
    env.setEnv("DISPLAY", display.name());
    env.setEnv("QT_QPA_PLATFORM", "xcb");
    return true;
}

std::unique_ptr<Application> AppTestBed::start(const QStringList& arguments)
{
    m_arguments.clear();
    m_arguments.push_back(QByteArray("quarn"));
    for (const QString& argument : arguments)
        m_arguments.push_back(argument.toLocal8Bit());
    m_argv.clear();
    for (QByteArray& argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argv.push_back(nullptr);
    m_argc = int(m_arguments.size());
    auto application = std::make_unique<Application>(m_argc, m_argv.data(), startup);
    OpenedPages::reinstall();
    return application;
}

std::unique_ptr<Application> AppTestBed::startSignedIn(const QJsonArray& otherAccounts, const QJsonObject& settings)
{
    QJsonObject member = demoAccount();
    member.insert(QStringLiteral("games"), QJsonArray{14});
    QJsonArray accounts{member};
    for (const QJsonValue& other : otherAccounts)
        accounts.append(other);
    writeAccounts(accounts);
    writeJson(fixtures.path() + QStringLiteral("/games.json"),
              QJsonObject{{"games", QJsonArray{QJsonObject{{"game_no", 14}, {"game_name", "Alpha"}}}}});
    answerLocationQuestion();
    QJsonObject general{{"connectionType", 0}, {"saveId", true}, {"autologin", true}};
    for (auto it = settings.begin(); it != settings.end(); ++it)
        general.insert(it.key(), it.value());
    writeSettings(general);
    WebapiCert::writeCredentialFile(env.programDir() + "/zu_log.dat", "demo", WebapiCert::encryptPassword("demo"));
    std::unique_ptr<Application> app = start();
    QSignalSpy ready(app.get(), &Application::signalMainWindowRequested);
    if (!ready.wait(15000) || !waitUntil([] { return Application::getMainWindow() != nullptr; }))
        return nullptr;
    // The main window's own start-up ends first.
    QSignalSpy(app->gameMap(), &GameMap::gameMapLoaded).wait(5000);
    QTest::qWait(300);
    QZupopupBox::TestScript::clear();
    return app;
}

QString AppTestBed::copyClientProgram() const
{
    const QString program = env.root() + QStringLiteral("/second/quarn");
    QDir().mkpath(env.root() + QStringLiteral("/second"));
    return QFile::copy(quarn::test::binDir() + QStringLiteral("/quarn"), program) ? program : QString();
}

QStringList AppTestBed::usageActions() const
{
    QStringList actions;
    for (const testplatform::RecordedRequest& record : platform->recorder().records(QStringLiteral("usagelog")))
        actions << record.json.toObject().value(QLatin1String("action_code")).toString();
    return actions;
}

QList<QJsonObject> AppTestBed::usageRecords(const QString& action) const
{
    QList<QJsonObject> found;
    for (const testplatform::RecordedRequest& record : platform->recorder().records(QStringLiteral("usagelog"))) {
        if (record.json.toObject().value(QLatin1String("action_code")).toString() == action)
            found << record.json.toObject();
    }
    return found;
}

int AppTestBed::requestCount(const QString& channel, const QString& path) const
{
    int count = 0;
    for (const testplatform::RecordedRequest& record : platform->recorder().records(channel))
        count += record.path == path ? 1 : 0;
    return count;
}

QJsonObject demoAccount()
{
    return QJsonObject{{"user_id", "demo"},   {"password", "demo"},      {"member_no", 1000001},
                       {"nickname", "Demo Player"}, {"country_cd", "US"}, {"authorization_codes", QJsonArray{"hand-over"}},
                       {"google_token", "demo-google-token"}, {"games", QJsonArray{11}}};
}

bool waitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}
