#include "resumequestion.h"

#include "client/widgets/qzupopupbox.h"

#include <QCoreApplication>

PatchThread::Resume ResumeQuestion::ask()
{
    QZupopupBox box(
        QCoreApplication::translate("PatchThread", "Information Installation"),
        QCoreApplication::translate("PatchThread", "There are information about installation. Do you want to continue?"),
        nullptr, true);
    box.addButton(2, QCoreApplication::translate("PatchThread", "Resume"));
    box.addButton(3, QCoreApplication::translate("PatchThread", "New"));
    box.setDefaultButton(QCoreApplication::translate("PatchThread", "Resume"));
    switch (box.exec()) {
    case 2: return PatchThread::Resume::Resume;
    case 3: return PatchThread::Resume::New;
    default: return PatchThread::Resume::Closed;
    }
}
