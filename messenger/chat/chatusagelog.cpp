#include "chatusagelog.h"

#include "webapilibs/talk/ilogcontroller.h"

#include <string>

void sendChatUsageLog(const char* key)
{
    if (ILogController* log = GetDMLogInstance())
        log->SendLog(key, std::string(), std::string(), true);
}
