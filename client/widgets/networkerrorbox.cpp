#include "networkerrorbox.h"

#include "qzupopupbox.h"

#include <QObject>

int showNetworkErrorBox(QWidget* parent, bool serverUnverified)
{
    const QString message = serverUnverified ? QObject::tr("The server could not be verified.")
                                             : QObject::tr("Failed to connect. Check the network connection.");
    QZupopupBox box(QObject::tr("Network Error"), message, parent, true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    return box.exec();
}
