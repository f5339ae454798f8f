#include "prosodyserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

static void initProsodyResources()
{
    Q_INIT_RESOURCE(testplatform);
}

namespace testplatform {
namespace {

constexpr int kStartAttempts = 3;
constexpr int kReadyTimeoutMs = 15000;
constexpr int kPollMs = 50;

QString luaText(const QString& text)
{
    QString quoted = text;
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return '"' + quoted + '"';
}

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray moduleSource(const QString& name)
{
    initProsodyResources();
    QFile file(":/testplatform/prosody/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Our modules: the sign-in against the platform and the messenger service's notices.
const QStringList kModules{"mod_auth_quarn.lua", "mod_quarn_notices.lua"};

} // namespace

struct ProsodyServer::Impl
{
    Options options;
    std::unique_ptr<QTemporaryDir> ownDir;
    QString dir;
    QProcess process;
    quint16 port = 0;
    QString error;

    QString config() const
    {
        const QString d = dir;
        const QString conference = "conference." + options.domain;
        QString text;
        text += "-- Written by the test platform for one run; thrown away with its folder.\n";
        text += "run_as_root = true\n";
        text += "daemonize = false\n";
        text += "pidfile = " + luaText(d + "/prosody.pid") + "\n";
        text += "data_path = " + luaText(d + "/data") + "\n";
        text += "plugin_paths = { " + luaText(d + "/plugins") + " }\n";
        text += "log = { info = " + luaText(d + "/prosody.log") + "; error = " + luaText(d + "/error.log") + " }\n";
        text += "interfaces = { \"127.0.0.1\" }\n";
        text += QString("c2s_ports = { %1 }\n").arg(port);
        text += "c2s_direct_tls_ports = { }\ns2s_ports = { }\ncomponent_ports = { }\n";
        text += "http_ports = { }\nhttps_ports = { }\n";
        text += "modules_enabled = { \"roster\"; \"saslauth\"; \"tls\"; \"disco\"; \"ping\"; \"blocklist\";\n"
                "  \"private\"; \"lastactivity\"; \"vcard\"; \"external_services\"; \"vjud\"; \"time\"; \"offline\";\n"
                "  \"quarn_notices\" }\n";
        text += "modules_disabled = { \"s2s\" }\n";
        // A chat server answers small stanzas at once instead of waiting on delayed acknowledgements.
        text += "network_settings = { nagle = false }\n";
        text += "c2s_require_encryption = true\n";
        text += "allow_unencrypted_plain_auth = false\n";
        text += "authentication = \"quarn\"\n";
        text += "quarn_platform = " + luaText(options.platformOrigin) + "\n";
        text += "storage = \"internal\"\n";
        text += "vjud_mode = \"all\"\n";
        text += "ssl = { certificate = " + luaText(options.certFile) + "; key = " + luaText(options.keyFile) + " }\n";
        text += QString("external_services = { { type = \"mumble\"; transport = \"tcp\"; host = %1; port = %2 } }\n")
                    .arg(luaText(options.voiceHost))
                    .arg(options.voicePort);
        text += "VirtualHost " + luaText(options.domain) + "\n";
        text += "Component " + luaText(conference) + " \"muc\"\n";
        text += "  restrict_room_creation = false\n";
        text += "  muc_room_default_public_jids = true\n";
        text += "  muc_room_default_persistent = false\n";
        text += "  muc_room_default_change_subject = true\n";
        return text;
    }

    bool prepareFolder()
    {
        if (options.dataDir.isEmpty()) {
            ownDir = std::make_unique<QTemporaryDir>();
            if (!ownDir->isValid()) {
                error = "no temporary folder";
                return false;
            }
            dir = ownDir->path();
        } else {
            dir = options.dataDir;
        }
        // "certs" beside the configuration is where Prosody looks for more certificates; ours are named.
        if (!QDir().mkpath(dir + "/data") || !QDir().mkpath(dir + "/plugins") || !QDir().mkpath(dir + "/certs")
            || !writeRosters()) {
            error = "cannot prepare " + dir;
            return false;
        }
        for (const QString& name : kModules) {
            const QByteArray module = moduleSource(name);
            if (module.isEmpty() || !writeFile(dir + "/plugins/" + name, module)) {
                error = "cannot write " + name + " into " + dir;
                return false;
            }
        }
        return true;
    }

    // Prosody's own roster files, so that the friendships exist before anyone signs in.
    bool writeRosters()
    {
        struct Contact
        {
            QString jid;
            QString attributes;  // subscription and ask of the roster item
        };
        QMap<QString, QList<Contact>> contacts;
        QMap<QString, QStringList> pending;
        for (const auto& pair : options.friendships) {
            contacts[pair.first].append({pair.second, "subscription = \"both\";"});
            contacts[pair.second].append({pair.first, "subscription = \"both\";"});
        }
        for (const auto& request : options.requests) {
            contacts[request.first].append({request.second, "subscription = \"none\"; ask = \"subscribe\";"});
            pending[request.second].append(request.first);
            contacts[request.second];
        }
        const QString folder = dir + "/data/" + options.domain + "/roster";
        if (!contacts.isEmpty() && !QDir().mkpath(folder))
            return false;
        for (auto it = contacts.cbegin(); it != contacts.cend(); ++it) {
            QString waiting;
            for (const QString& from : pending.value(it.key()))
                waiting += "[" + luaText(from) + "] = true; ";
            QString roster = "return {\n  [false] = { version = 1; pending = { " + waiting + "} };\n";
            for (const Contact& contact : it.value()) {
                QString groups;
                for (const QString& group : options.groups.value(it.key()).value(contact.jid))
                    groups += "[" + luaText(group) + "] = true; ";
                roster += "  [" + luaText(contact.jid) + "] = { " + contact.attributes + " groups = { " + groups + "} };\n";
            }
            roster += "};\n";
            const QString user = it.key().section('@', 0, 0);
            if (!writeFile(folder + "/" + user + ".dat", roster.toUtf8()))
                return false;
        }
        return writeBlocklists();
    }

    bool writeBlocklists()
    {
        const QString folder = dir + "/data/" + options.domain + "/blocklist";
        if (!options.blocked.isEmpty() && !QDir().mkpath(folder))
            return false;
        for (auto it = options.blocked.cbegin(); it != options.blocked.cend(); ++it) {
            QString list = "return {\n  [false] = { created = 0 };\n";
            for (const QString& jid : it.value())
                list += "  [" + luaText(jid) + "] = true;\n";
            list += "};\n";
            if (!writeFile(folder + "/" + it.key().section('@', 0, 0) + ".dat", list.toUtf8()))
                return false;
        }
        return true;
    }

    bool accepts() const
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(kPollMs);
    }

    // Prosody stays up when its client port is taken ("Activated service 'c2s' on no ports"), and
    // then whoever holds the port answers the probe: only its own log tells whether it has it.
    enum class Binding { Unknown, Bound, Lost };
    Binding clientPortBinding() const
    {
        QFile log(dir + "/prosody.log");
        if (!log.open(QIODevice::ReadOnly))
            return Binding::Unknown;
        const QByteArray text = log.readAll();
        if (text.contains("Failed to open server port " + QByteArray::number(port)))
            return Binding::Lost;
        if (text.contains("Activated service 'c2s' on [127.0.0.1]:" + QByteArray::number(port)))
            return Binding::Bound;
        return Binding::Unknown;
    }

    bool launch()
    {
        port = options.port ? options.port : freePort();
        QFile::remove(dir + "/prosody.log");
        if (port == 0 || !writeFile(dir + "/prosody.cfg.lua", config().toUtf8())) {
            error = "cannot write the configuration";
            return false;
        }
        process.setStandardOutputFile(dir + "/stdout.log", QIODevice::Append);
        process.setStandardErrorFile(dir + "/stdout.log", QIODevice::Append);
        process.start("prosody", {"--config", dir + "/prosody.cfg.lua", "-F"});
        if (!process.waitForStarted()) {
            error = "prosody did not start: " + process.errorString();
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kReadyTimeoutMs) {
            if (process.state() != QProcess::Running) {
                error = "prosody ended during start-up (see " + dir + "/stdout.log)";
                return false;
            }
            const Binding binding = clientPortBinding();
            if (binding == Binding::Lost) {
                error = "prosody could not open its port " + QString::number(port);
                kill();
                return false;
            }
            if (binding == Binding::Bound && accepts())
                return true;
            QThread::msleep(kPollMs);
        }
        error = "prosody did not accept connections in time";
        kill();
        return false;
    }

    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(5000);
    }
};

ProsodyServer::ProsodyServer(Options options) : d(std::make_unique<Impl>())
{
    d->options = std::move(options);
}

ProsodyServer::~ProsodyServer()
{
    stop();
}

bool ProsodyServer::start()
{
    if (isRunning())
        return true;
    if (!d->prepareFolder())
        return false;
    // A free port may be taken by someone else before Prosody binds it: try again on another.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (d->launch())
            return true;
        if (d->options.port)
            break;
    }
    return false;
}

void ProsodyServer::stop()
{
    d->kill();
}

bool ProsodyServer::isRunning() const
{
    return d->process.state() == QProcess::Running;
}

QString ProsodyServer::errorString() const { return d->error; }
quint16 ProsodyServer::port() const { return d->port; }
QString ProsodyServer::domain() const { return d->options.domain; }
QString ProsodyServer::conferenceDomain() const { return "conference." + d->options.domain; }
QString ProsodyServer::dataDir() const { return d->dir; }
QString ProsodyServer::logFile() const { return d->dir + "/prosody.log"; }

} // namespace testplatform
