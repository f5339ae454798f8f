#include "startupfailure.h"

#include "openglchoice.h"

#include <QApplication>
#include <QMessageBox>

int StartupFailure::programFolderUnknown(int& argc, char** argv)
{
    // Critical, so the message handler passes it on (to standard error: no log folder exists).
    qCritical("QUARN cannot start: the program's folder cannot be known");
    OpenGlChoice::chooseNone();
    QApplication application(argc, argv);
    OpenGlChoice::settle();
    // The translations lie in the resource pack of that folder, so the text shows in English.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("QUARN"),
                    QCoreApplication::translate("StartupFailure",
                                                "QUARN could not find the folder it is installed in, so it cannot "
                                                "start. Please start QUARN again."),
                    QMessageBox::Ok);
    box.exec();
    return kExitCode;
}
