#include "ccontroller_quill.h"

#include "webapilibs/common/libraryaddresses.h"
#include "webapilibs/common/librarykeys.h"

// Made on the first call (thread-safe), destroyed at process exit.
IWebController* VerifyWebApi()
{
    static CController_Quill controller(webapi::LibraryKeys::verify().key, webapi::LibraryKeys::verify().secret,
                                        webapi::LibraryKeys::verifyPasswordKey(),
                                        webapi::LibraryAddresses::verifyMemberApi());
    return &controller;
}
