#include "webapiaccesstoken.h"

#include "webapicert.h"

#include <QThread>

QString currentAccessToken()
{
    WebapiCert& cert = WebapiCert::Instance();
    if (cert.thread() == QThread::currentThread())
        return cert.getAccessToken();
    QString token;
    QMetaObject::invokeMethod(
        &cert, [&cert, &token] { token = cert.getAccessToken(); }, Qt::BlockingQueuedConnection);
    return token;
}
