#include "mumbleserver.h"

#include <csignal>
#include <sys/types.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

namespace testplatform {

namespace {
constexpr int kToolTimeoutMs = 20000;

bool runTool(const QString& program, const QStringList& args, const QByteArray& input, QString* error)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, args);
    if (!tool.waitForStarted(kToolTimeoutMs)) {
        *error = program + " did not start";
        return false;
    }
    if (!input.isEmpty()) {
        tool.write(input);
        tool.closeWriteChannel();
    }
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        *error = program + " failed: " + QString::fromLocal8Bit(tool.readAll());
        return false;
    }
    return true;
}
// The first folder above folder that other users may not pass through; empty when none.
QString closedParent(const QString& folder)
{
    for (QDir dir(folder); dir.cdUp();) {
        if (!(QFile::permissions(dir.path()) & QFileDevice::ExeOther))
            return dir.path();
        if (dir.isRoot())
            break;
    }
    return {};
}
} // namespace

quint16 freeTcpUdpPort()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer tcp;
        if (!tcp.listen(QHostAddress::LocalHost, 0))
            continue;
        QUdpSocket udp;
        if (udp.bind(QHostAddress::LocalHost, tcp.serverPort()))
            return tcp.serverPort();
    }
    return 0;
}

MumbleServer::MumbleServer()
    : MumbleServer(Options{})
{
}

MumbleServer::MumbleServer(Options options)
    : m_options(std::move(options))
{
    if (m_options.folder.isEmpty()) {
        m_tempDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quarn-mumble-XXXXXX");
        if (m_tempDir->isValid())
            m_folder = m_tempDir->path();
    } else if (QDir().mkpath(m_options.folder)) {
        m_folder = QDir(m_options.folder).absolutePath();
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    m_password = QString::number(a, 36) + QString::number(b, 36);
}

MumbleServer::~MumbleServer()
{
    stop();
}

bool MumbleServer::start()
{
    if (!prepareFolder())
        return false;
    m_process.setStandardOutputFile(path("murmur.out"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freeTcpUdpPort();
        if (m_port == 0 || !writeIni())
            continue;
        if (attempt == 0 && (!setSuperUserPassword() || !letMembersMakeChannels()))
            return false;
        m_process.start("murmurd", {"-fg", "-ini", path("murmur.ini")});
        if (!m_process.waitForStarted(kToolTimeoutMs)) {
            m_error = "murmurd did not start";
            return false;
        }
        if (waitUntilListening(10000))
            return true;
        stop();  // most likely someone else took the port in between: try another one
    }
    m_error = "murmurd never listened: " + QString::fromLocal8Bit(log());
    return false;
}

void MumbleServer::freeze(bool frozen)
{
    if (m_process.state() != QProcess::NotRunning)
        ::kill(pid_t(m_process.processId()), frozen ? SIGSTOP : SIGCONT);
}

void MumbleServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    freeze(false);
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QByteArray MumbleServer::certificatePem() const
{
    QFile file(path("server.crt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::pair<QByteArray, QByteArray> MumbleServer::makeClientIdentity(const QString& name)
{
    const QString base = m_folder + "/client-" + QString::number(qHash(name), 16);
    QString error;
    if (!runTool("openssl",
                 {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-days", "2", "-subj", "/CN=" + name, "-keyout", base + ".key", "-out", base + ".crt"},
                 {}, &error))
        return {};
    QFile certificate(base + ".crt");
    QFile key(base + ".key");
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return {};
    return {certificate.readAll(), key.readAll()};
}

QByteArray MumbleServer::log() const
{
    QFile file(path("murmur.out"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool MumbleServer::prepareFolder()
{
    if (m_folder.isEmpty()) {
        m_error = "no folder for the server";
        return false;
    }
    // The server drops to its own user when started as root and must still write its database.
    QFile::setPermissions(m_folder, QFileDevice::Permissions(0x7777));
    if (const QString closed = closedParent(m_folder); !closed.isEmpty()) {
        m_error = "the server's own user cannot reach " + m_folder + ": " + closed + " lets no one else through";
        return false;
    }
    if (!(m_options.certFile.isEmpty() ? makeCertificate() : copyCertificate()))
        return false;
    // Read by the server's own user; the folder is private to this run.
    QFile::setPermissions(path("server.key"), QFileDevice::Permissions(0x6644));
    return true;
}

bool MumbleServer::makeCertificate()
{
    return runTool("openssl",
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", path("server.key"),
                    "-out", path("server.crt")},
                   {}, &m_error);
}

bool MumbleServer::copyCertificate()
{
    // Copies, so the server's own user can read them without opening the originals to it.
    QFile::remove(path("server.crt"));
    QFile::remove(path("server.key"));
    if (!QFile::copy(m_options.certFile, path("server.crt")) || !QFile::copy(m_options.keyFile, path("server.key"))) {
        m_error = "cannot copy the server certificate into " + m_folder;
        return false;
    }
    return true;
}

bool MumbleServer::writeIni()
{
    QFile ini(path("murmur.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = "cannot write murmur.ini";
        return false;
    }
    const QString text = QString(
        "database=%1\nhost=127.0.0.1\nport=%2\nlogfile=\npidfile=\nice=\n"
        "sslCert=%3\nsslKey=%4\nusers=50\nwelcometext=\n"
        // Parallel test programs all connect from 127.0.0.1: no automatic bans, no throttling.
        "autobanAttempts=0\nautobanTimeframe=0\nautobanTime=0\nmessagelimit=1000\nmessageburst=1000\n")
        .arg(path("murmur.sqlite")).arg(m_port).arg(path("server.crt"), path("server.key"));
    ini.write(text.toUtf8());
    return true;
}

bool MumbleServer::setSuperUserPassword()
{
    return runTool("murmurd", {"-ini", path("murmur.ini"), "-readsupw"}, m_password.toUtf8() + '\n',
                   &m_error);
}

bool MumbleServer::letMembersMakeChannels()
{
    // The server's own default lets only registered users make temporary channels; a voice
    // server for chat rooms lets every member make one. Written before the first start, when
    // the server would otherwise lay down its defaults.
    const QString connection = "quarn-mumble-" + m_folder;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(path("murmur.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec("INSERT INTO channels (server_id, channel_id, parent_id, name) "
                              "VALUES (1, 0, NULL, 'Root')")
                   && query.exec("INSERT INTO acl VALUES (1, 0, 1, NULL, 'admin', 1, 1, 1, 0), "
                                 "(1, 0, 2, NULL, 'all', 1, 1, 1024, 0), "
                                 "(1, 0, 3, NULL, 'all', 1, 0, 524288, 0)");
            if (!done)
                m_error = "cannot prepare the server database: " + query.lastError().text();
        } else {
            m_error = "cannot open the server database: " + db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return done;
}

bool MumbleServer::waitUntilListening(int timeoutMs) const
{
    // A probe alone may reach whatever took the port between its choice and murmurd's bind:
    // murmurd then logs that its listen failed and runs on without one, and the clients of the
    // test later find nobody there. Its own log must say it listens on the port.
    const QByteArray port = QByteArray::number(m_port);
    const QByteArray listening = "Server listening on 127.0.0.1:" + port;
    const QByteArray failed = "127.0.0.1:" + port + " failed";
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning)
            return false;
        const QByteArray said = log();
        if (said.contains(failed))
            return false;
        if (said.contains(listening)) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace testplatform
