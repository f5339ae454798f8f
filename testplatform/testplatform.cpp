#include "testplatform.h"

#include "certificatemaker.h"
#include "controlservice.h"
#include "servicekit.h"
#include "services.h"

#include "platform/vexcore/ed25519.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testplatform {

namespace {

// A stall longer than this is a mistake in a test, not a wish.
constexpr int kMaxStallMs = 120000;

int stallFor(const QJsonValue& stalls, const QString& path)
{
    int delay = 0;
    const QJsonObject byPrefix = stalls.toObject();
    for (auto it = byPrefix.begin(); it != byPrefix.end(); ++it) {
        if (path.startsWith(it.key()))
            delay = qMax(delay, it.value().toInt());
    }
    return qBound(0, delay, kMaxStallMs);
}

} // namespace

struct TestPlatform::Impl
{
    explicit Impl(Options o) : options(std::move(o)), fixtures(options.fixturesDir) {}

    bool prepareStateDir();
    bool makeUpdateKey();
    bool makeServers();
    void configure(httplib::Server& server);
    httplib::Server::HandlerResponse preRoute(const httplib::Request& request, httplib::Response& response);
    bool bind(httplib::Server& server, quint16 wanted, quint16* bound);
    bool writeEnvFile();

    TestPlatform* owner = nullptr;
    Options options;
    Fixtures fixtures;
    Recorder recorder;
    MessengerNotices notices;
    std::unique_ptr<QTemporaryDir> ownedStateDir;
    QString stateDir;
    CertificateMaker::Files tls;
    QString updateKey;
    QString updatePublicKey;
    QString envFile;
    QString error;

    std::vector<std::unique_ptr<Service>> services;
    ControlService control;
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<httplib::SSLServer> https;
    std::thread httpThread;
    std::thread httpsThread;
    quint16 httpPort = 0;
    quint16 httpsPort = 0;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    bool running = false;
};

bool TestPlatform::Impl::prepareStateDir()
{
    if (options.stateDir.isEmpty()) {
        ownedStateDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/hvzu-testplatform-XXXXXX");
        if (!ownedStateDir->isValid()) {
            error = "cannot make a temporary state folder";
            return false;
        }
        stateDir = ownedStateDir->path();
    } else {
        stateDir = QDir(options.stateDir).absolutePath();
        if (!QDir().mkpath(stateDir)) {
            error = "cannot make " + stateDir;
            return false;
        }
    }
    return CertificateMaker::make(stateDir + "/tls", &tls, &error) && makeUpdateKey();
}

bool TestPlatform::Impl::makeUpdateKey()
{
    std::string privatePem;
    std::string publicPem;
    const QString dir = stateDir + "/signing";
    if (!QDir().mkpath(dir) || !VexCore::Ed25519::generate(privatePem, publicPem)) {
        error = "cannot make the update signing key";
        return false;
    }
    const auto write = [](const QString& path, const std::string& text, QFileDevice::Permissions permissions) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.setPermissions(permissions)
               && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    };
    updateKey = dir + "/update_key.pem";
    updatePublicKey = dir + "/update_key.pub.pem";
    if (!write(updateKey, privatePem, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || !write(updatePublicKey, publicPem, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther)) {
        error = "cannot write the update signing key";
        return false;
    }
    return true;
}

bool TestPlatform::Impl::makeServers()
{
    http = std::make_unique<httplib::Server>();
    https = std::make_unique<httplib::SSLServer>(tls.serverCert.toLocal8Bit().constData(),
                                                 tls.serverKey.toLocal8Bit().constData());
    if (!https->is_valid()) {
        error = "the TLS server did not accept its certificate";
        return false;
    }
    services = createServices();
    configure(*http);
    configure(*https);
    return true;
}

void TestPlatform::Impl::configure(httplib::Server& server)
{
    // Short keep-alive so that stop() is not held up by idle client connections.
    server.set_keep_alive_timeout(2);
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    // Enough workers that tests stalling a few requests still get answers on other routes.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return preRoute(request, response); });
    control.install(server, *owner);
    for (const auto& service : services)
        service->install(server, *owner);
}

httplib::Server::HandlerResponse TestPlatform::Impl::preRoute(const httplib::Request& request,
                                                              httplib::Response& response)
{
    const QString path = QString::fromStdString(request.path);
    if (path.startsWith("/__test/"))
        return httplib::Server::HandlerResponse::Unhandled;
    // Whatever reaches the port without TLS, so tests can tell that no secret went in the clear.
    if (request.local_port == int(owner->httpPort()))
        owner->recorder().record("plainhttp", ServiceKit::capture(request));

    const int delay = stallFor(fixtures.setting("stall"), path);
    if (delay > 0 && !owner->sleepUnlessStopped(delay)) {
        ServiceKit::replyText(response, "stopping", 503);
        return httplib::Server::HandlerResponse::Handled;
    }

    const QJsonObject answer = fixtures.setting("answers").toObject().value(path).toObject();
    if (answer.isEmpty())
        return httplib::Server::HandlerResponse::Unhandled;
    // Uses of each canned answer are counted in the overlay so that "times" also works for
    // answers that come from the fixture file.
    bool applies = true;
    if (answer.contains("times")) {
        const int times = answer.value("times").toInt();
        fixtures.updateState("__answerUses", [&](const QJsonValue& old) {
            QJsonObject uses = old.toObject();
            const int used = uses.value(path).toInt();
            applies = used < times;
            if (applies)
                uses.insert(path, used + 1);
            return QJsonValue(uses);
        });
    }
    if (!applies)
        return httplib::Server::HandlerResponse::Unhandled;
    const int status = answer.value("status").toInt(200);
    if (answer.contains("json"))
        ServiceKit::replyJson(response, answer.value("json"), status);
    else
        ServiceKit::replyText(response, answer.value("text").toString(), status);
    return httplib::Server::HandlerResponse::Handled;
}

bool TestPlatform::Impl::bind(httplib::Server& server, quint16 wanted, quint16* bound)
{
    if (wanted == 0) {
        const int port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            return false;
        *bound = quint16(port);
        return true;
    }
    if (!server.bind_to_port("127.0.0.1", wanted))
        return false;
    *bound = wanted;
    return true;
}

bool TestPlatform::Impl::writeEnvFile()
{
    const QString httpOrigin = owner->httpOrigin();
    const QString httpsOrigin = owner->httpsOrigin();
    QJsonObject fields{
        {"usageLogUrl", httpOrigin + "/quarn"},
        {"publicIpUrl", httpOrigin + "/"},
        {"googleAuthUrl", httpsOrigin + "/o/oauth2/v2/auth"},
        {"googleTokenUrl", httpsOrigin + "/oauth2/v4/token"},
        {"facebookAuthUrl", httpsOrigin + "/dialog/oauth"},
        {"facebookTokenUrl", httpsOrigin + "/oauth/access_token"},
        {"facebookLoginSuccessUrl", httpsOrigin + "/connect/login_success.html"},
        {"messengerWeb", httpsOrigin},
        {"lobbyHost", "127.0.0.1"},
        {"lobbyPort", int(httpsPort)},
    };
    const QJsonObject extra = fixtures.setting("envFields").toObject();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        fields.insert(it.key(), it.value());
    const QJsonObject doc{
        {"httpOrigin", httpOrigin},
        {"httpsOrigin", httpsOrigin},
        {"ports", QJsonObject{{"patchApiPort", int(httpPort)}, {"memoApiPort", int(httpPort)}}},
        {"fields", fields},
    };
    envFile = stateDir + "/env.json";
    QSaveFile file(envFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    return file.commit();
}

TestPlatform::TestPlatform(Options options)
    : d(std::make_unique<Impl>(std::move(options)))
{
    d->owner = this;
}

TestPlatform::~TestPlatform()
{
    stop();
}

bool TestPlatform::start()
{
    if (d->running)
        return true;
    {
        std::lock_guard<std::mutex> lock(d->stopMutex);
        d->stopping = false;
    }
    if (!d->prepareStateDir() || !d->makeServers())
        return false;
    if (!d->bind(*d->http, d->options.httpPort, &d->httpPort)
        || !d->bind(*d->https, d->options.httpsPort, &d->httpsPort)) {
        d->error = "cannot listen on 127.0.0.1";
        d->http.reset();
        d->https.reset();
        return false;
    }
    d->httpThread = std::thread([server = d->http.get()] { server->listen_after_bind(); });
    d->httpsThread = std::thread([server = d->https.get()] { server->listen_after_bind(); });
    d->running = true;
    // The sockets already listen, so connections queue; wait until both loops accept them too.
    for (int i = 0; i < 5000 && !(d->http->is_running() && d->https->is_running()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!d->http->is_running() || !d->https->is_running()) {
        d->error = "the servers did not start";
        stop();
        return false;
    }
    if (!d->writeEnvFile()) {
        d->error = "cannot write the env file";
        stop();
        return false;
    }
    // Picture addresses of the fixtures given as a path ("/img/...") are served by this run.
    fixtures().setState("origin", httpOrigin());
    return true;
}

void TestPlatform::stop()
{
    if (!d->running)
        return;
    {
        std::lock_guard<std::mutex> lock(d->stopMutex);
        d->stopping = true;
    }
    d->stopSignal.notify_all();
    d->http->stop();
    d->https->stop();
    if (d->httpThread.joinable())
        d->httpThread.join();
    if (d->httpsThread.joinable())
        d->httpsThread.join();
    d->http.reset();
    d->https.reset();
    d->services.clear();
    d->running = false;
}

bool TestPlatform::isRunning() const { return d->running; }
QString TestPlatform::errorString() const { return d->error; }
quint16 TestPlatform::httpPort() const { return d->httpPort; }
quint16 TestPlatform::httpsPort() const { return d->httpsPort; }
QString TestPlatform::httpOrigin() const { return QString("http://127.0.0.1:%1").arg(d->httpPort); }
QString TestPlatform::httpsOrigin() const { return QString("https://127.0.0.1:%1").arg(d->httpsPort); }
QString TestPlatform::caFile() const { return d->tls.caCert; }
QString TestPlatform::serverCertFile() const { return d->tls.serverCert; }
QString TestPlatform::serverKeyFile() const { return d->tls.serverKey; }
QString TestPlatform::envFile() const { return d->envFile; }
QString TestPlatform::updateKeyFile() const { return d->updateKey; }
QString TestPlatform::updatePublicKeyFile() const { return d->updatePublicKey; }
QString TestPlatform::stateDir() const { return d->stateDir; }
Fixtures& TestPlatform::fixtures() { return d->fixtures; }
Recorder& TestPlatform::recorder() { return d->recorder; }
MessengerNotices& TestPlatform::messengerNotices() { return d->notices; }

bool TestPlatform::sleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(d->stopMutex);
    return !d->stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return d->stopping; });
}

} // namespace testplatform
