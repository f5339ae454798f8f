#include "hvzu_auto.h"
#include "updaterfiles.h"
#include "updaterfolder.h"
#include "updaterstartup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QTranslator>

#include <memory>

int main(int argc, char** argv)
{
    // First of all, and once for the run: every step below works in this folder. One that is
    // not the updater's own is refused before anything is opened, written, locked or started.
    const QString folder = UpdaterStartup::applicationFolder();
    const UpdaterFolder::Verdict verdict = UpdaterFolder::judge(folder);
    if (verdict != UpdaterFolder::Verdict::Own) {
        qWarning("hvzu_auto   %s: nothing is updated", qUtf8Printable(UpdaterFolder::why(verdict, folder)));
        return hvzu_auto::kRefusedCode;
    }
    QDir::setCurrent(folder);
    // The program as a path that still names it after the current folder changed.
    const QString self = folder + QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName();

    // A client that runs already is only brought to the front; nothing is updated under it.
    if (UpdaterStartup::clientRunning()) {
        UpdaterStartup::activateClient(folder);
        return 0;
    }

    UpdaterStartup::ParseCommandLine(argc, argv);
    const QStringList arguments = UpdaterStartup::passedArguments(argc, argv);
    QResource::registerResource(QStringLiteral("./") + UpdaterFiles::kResourcePack);

    QApplication application(argc, argv);
    const QString language = UpdaterStartup::settingsLanguage(folder);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral(":/Language/%1_%2.qm").arg(UpdaterStartup::applicationBaseName(), language)))
        application.installTranslator(translator.get());

    auto window = std::make_unique<hvzu_auto>(hvzu_auto::Settings::forThisProcess(arguments));
    const int code = application.exec();
    if (code == hvzu_auto::kRestartCode)
        UpdaterStartup::restart(self, arguments);
    window.reset();
    translator.reset();
    return code;
}
