#include "networkerrorbox.h"

#include "qzupopupbox.h"

#include <QObject>

int showNetworkErrorBox(QWidget* parent)
{
    QZupopupBox box(QObject::tr("Network Error"), QObject::tr("Failed to connect. Check the network connection."), parent,
                    true);
    box.addButton(1, QObject::tr("Ok"));
    box.setDefaultButton(QObject::tr("Ok"));
    return box.exec();
}
