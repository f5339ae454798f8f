#include "testplatform/accounts.h"
#include "testplatform/messengerfixtures.h"
#include "testplatform/mumbleserver.h"
#include "testplatform/prosodyserver.h"
#include "testplatform/testplatform.h"
#include "testplatform/tokenstore.h"

#include "messengerbot/messengerbot.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool parsePort(const QString& text, quint16* port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value > 65535)
        return false;
    *port = quint16(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Stand-in for the platform's web services on 127.0.0.1.");
    parser.addHelpOption();
    const QCommandLineOption fixtures("fixtures", "Folder of fixture files.", "dir");
    const QCommandLineOption port("port", "HTTP port (0: any free port).", "n", "0");
    const QCommandLineOption httpsPort("https-port", "HTTPS port (0: any free port).", "n", "0");
    const QCommandLineOption state("state", "Folder for the CA, the certificates and the env file.", "dir");
    const QCommandLineOption messenger("messenger", "Also run the messenger server (Prosody).");
    const QCommandLineOption bot("messenger-bot", "Member number kept online in the messenger by a bot.", "member");
    const QCommandLineOption voice("voice", "With --messenger, also run the voice server (mumble-server) it names.");
    parser.addOptions({fixtures, port, httpsPort, state, messenger, bot, voice});
    parser.process(app);

    testplatform::TestPlatform::Options options;
    options.fixturesDir = parser.value(fixtures);
    options.stateDir = parser.value(state);
    if (options.fixturesDir.isEmpty() || !parsePort(parser.value(port), &options.httpPort)
        || !parsePort(parser.value(httpsPort), &options.httpsPort)
        || (parser.isSet(voice) && !parser.isSet(messenger))) {
        std::fprintf(stderr, "usage: hvzu-testplatform --fixtures DIR [--port N] [--https-port N] [--state DIR]"
                             " [--messenger [--messenger-bot MEMBER_NO] [--voice]]\n");
        return 2;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    testplatform::TestPlatform platform(options);
    if (!platform.start()) {
        std::fprintf(stderr, "hvzu-testplatform: %s\n", qPrintable(platform.errorString()));
        return 1;
    }
    std::printf("http_port=%u\nhttps_port=%u\nca_file=%s\nenv_file=%s\nupdate_key=%s\nupdate_public_key=%s\n",
                platform.httpPort(), platform.httpsPort(), qPrintable(platform.caFile()), qPrintable(platform.envFile()),
                qPrintable(platform.updateKeyFile()), qPrintable(platform.updatePublicKeyFile()));

    std::unique_ptr<testplatform::MumbleServer> voiceServer;
    if (parser.isSet(voice)) {
        // The platform's certificate, so clients trust the voice server through the same CA.
        testplatform::MumbleServer::Options voiceOptions;
        voiceOptions.folder = options.stateDir.isEmpty() ? QString() : options.stateDir + "/voice";
        voiceOptions.certFile = platform.serverCertFile();
        voiceOptions.keyFile = platform.serverKeyFile();
        voiceServer = std::make_unique<testplatform::MumbleServer>(voiceOptions);
        if (!voiceServer->start()) {
            std::fprintf(stderr, "hvzu-testplatform: voice: %s\n", qPrintable(voiceServer->error()));
            return 1;
        }
        std::printf("voice_port=%u\n", voiceServer->port());
    }

    std::unique_ptr<testplatform::ProsodyServer> prosody;
    std::unique_ptr<MessengerBot> messengerBot;
    if (parser.isSet(messenger)) {
        QString error;
        prosody = testplatform::MessengerFixtures::start(
            platform, options.stateDir.isEmpty() ? QString() : options.stateDir + "/prosody", &error,
            voiceServer ? voiceServer->port() : 0);
        if (!prosody) {
            std::fprintf(stderr, "hvzu-testplatform: messenger: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("messenger_port=%u\n", prosody->port());
        if (parser.isSet(bot)) {
            // The bot trusts the same throw-away CA as every client of this run.
            qputenv("HVZU_CA_FILE", platform.caFile().toLocal8Bit());
            const qint64 member = parser.value(bot).toLongLong();
            testplatform::Accounts accounts(platform.fixtures());
            const QString jid = accounts.member(accounts.byMemberNo(member), {"jid"}).value("jid").toString();
            const QString token = testplatform::TokenStore(platform.fixtures()).issue(member, "demo-bot", 86400).accessToken;
            messengerBot = std::make_unique<MessengerBot>();
            messengerBot->start("127.0.0.1", prosody->port(), jid.toStdString(), token.toStdString());
        }
    }
    std::fflush(stdout);

    const int code = app.exec();
    messengerBot.reset();
    prosody.reset();
    voiceServer.reset();
    platform.stop();
    return code;
}
