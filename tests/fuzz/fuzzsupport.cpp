#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace fuzz {

void ensureApplication(bool gui)
{
    static int argc = 1;
    static char name[] = "quarn-fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    // The parsers warn about every damaged input; printed a thousand times a second, the
    // warnings would cost more than the parsing. Critical and fatal messages still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // The application lives as long as the process: libFuzzer ends it with exit(), and a Qt
    // application destroyed among the static destructors finds Qt's own state already gone.
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication* const application = new QGuiApplication(argc, argv);
        Q_UNUSED(application);
    } else {
        static QCoreApplication* const application = new QCoreApplication(argc, argv);
        Q_UNUSED(application);
    }
}

} // namespace fuzz
