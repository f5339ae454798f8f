#include "hvzu_auto.h"
#include "updaterfiles.h"
#include "updaterstartup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QTranslator>

#include <memory>

int main(int argc, char** argv)
{
    const QString folder = UpdaterStartup::applicationFolder();
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    // The program as a path that still names it after the current folder changed.
    const QString self = folder.isEmpty() || argc < 1 ? QString::fromLocal8Bit(argc > 0 ? argv[0] : "")
                                                      : folder + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();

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
