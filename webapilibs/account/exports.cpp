#include "ccontroller_quill.h"
#include "cremotelogcontroller.h"

#include "webapilibs/common/libraryaddresses.h"
#include "webapilibs/common/librarykeys.h"

// Made on the first call (thread-safe), destroyed at process exit.

IWebController* HVWebApi()
{
    static CController_Quill controller(webapi::LibraryKeys::talk().key, webapi::LibraryKeys::talk().secret,
                                        webapi::LibraryKeys::talkPasswordKey(), webapi::LibraryAddresses::accountApi());
    return &controller;
}

CRemoteLogController* HVRemoteLog()
{
    static CRemoteLogController reporter(webapi::LibraryAddresses::collector());
    return &reporter;
}
