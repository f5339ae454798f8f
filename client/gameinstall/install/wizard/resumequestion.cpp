#include "resumequestion.h"

#include "client/widgets/qzupopupbox.h"

#include <QCoreApplication>

PatchThread::Resume ResumeQuestion::ask()
{
    const auto text = [](const char* source) { return QCoreApplication::translate("PatchThread", source); };
    QZupopupBox box(text("Information Installation"),
                    text("There are information about installation. Do you want to continue?"), nullptr, true);
    box.addButton(2, text("Resume"));
    box.addButton(3, text("New"));
    box.setDefaultButton(text("Resume"));
    switch (box.exec()) {
    case 2: return PatchThread::Resume::Resume;
    case 3: return PatchThread::Resume::New;
    default: return PatchThread::Resume::Closed;
    }
}
