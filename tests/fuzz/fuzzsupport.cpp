#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace fuzz {

void ensureApplication(bool gui)
{
    static int argc = 1;
    static char name[] = "quarn-fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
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
