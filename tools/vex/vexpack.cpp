#include "vexpacker.h"

#include "platform/vexcore/ed25519.h"
#include "vex/updater/updatersettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// The marker that switches a release build's updater to QA versions on one machine.
int writeQaGrant(const QString& keyFile, const QString& markerFile, QTextStream& err)
{
    const std::string grant = VexCore::Ed25519::sign(VexCore::Ed25519::readPem(keyFile.toStdString()),
                                                     LibVex::UpdaterSettings::kQaGrant);
    QFile marker(markerFile);
    if (grant.empty() || !marker.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || marker.write(grant.data(), static_cast<qint64>(grant.size())) != static_cast<qint64>(grant.size())) {
        err << "vexpack: cannot write a QA grant with the key " << keyFile << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Builds a version of a game for the patch API from a folder of its files.");
    parser.addHelpOption();
    const QCommandLineOption input("input", "Folder of the version's game files.", "dir");
    const QCommandLineOption output("output", "Patch folder (served under the download base).", "dir");
    const QCommandLineOption service("service", "Service number.", "n");
    const QCommandLineOption version("version", "Version number of this build.", "n");
    const QCommandLineOption previous("previous", "The version before it, already packed.", "n");
    const QCommandLineOption previousInput("previous-input", "The previous version's files, for diffs.", "dir");
    const QCommandLineOption name("name", "Service name.", "text");
    const QCommandLineOption execution("execution", "The game's executable, relative to the root.", "file");
    const QCommandLineOption level("level", "gzip level (1-9).", "n", "6");
    const QCommandLineOption diffLevel("diff-level", "zstd level of diffs (1-22).", "n", "19");
    const QCommandLineOption threads("threads", "Worker threads (0: one per processor).", "n", "0");
    const QCommandLineOption signKey("sign-key", "Ed25519 private key (PEM) that signs the meta document.", "file");
    const QCommandLineOption qaGrant("qa-grant", "Instead of packing: write a QA marker signed with --sign-key.",
                                     "file");
    parser.addOptions({input, output, service, version, previous, previousInput, name, execution, level, diffLevel,
                       threads, signKey, qaGrant});
    parser.process(app);
    QTextStream err(stderr);
    if (parser.isSet(qaGrant))
        return writeQaGrant(parser.value(signKey), parser.value(qaGrant), err);
    if (!parser.isSet(input) || !parser.isSet(output) || !parser.isSet(service) || !parser.isSet(version)) {
        err << "vexpack: --input, --output, --service and --version are required\n";
        return 2;
    }
    vextools::VexPacker::Options o;
    o.input = parser.value(input);
    o.output = parser.value(output);
    o.service = parser.value(service).toInt();
    o.version = parser.value(version);
    o.previousVersion = parser.value(previous);
    o.previousInput = parser.value(previousInput);
    o.serviceName = parser.value(name);
    o.execution = parser.value(execution);
    o.gzipLevel = parser.value(level).toInt();
    o.diffLevel = parser.value(diffLevel).toInt();
    o.threads = parser.value(threads).toInt();
    o.signingKey = parser.value(signKey);
    QString error;
    if (!vextools::VexPacker::pack(o, &error)) {
        err << "vexpack: " << error << "\n";
        return 1;
    }
    return 0;
}
