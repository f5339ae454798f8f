#include "webapiaccesstoken.h"

#include "webapicert.h"

QString currentAccessToken()
{
    return WebapiCert::Instance().getAccessToken();
}
