#include "cdatamininglog.h"
#include "ccontroller_quill.h"
#include "czumsgapi.h"

#include "webapilibs/common/libraryaddresses.h"
#include "webapilibs/common/librarykeys.h"


// Function-local statics: made on the first call (thread-safe), destroyed at process exit.

ILogController* GetDMLogInstance()
{
    static CDataMiningLog controller(QString::fromStdString(webapi::LibraryAddresses::secureCollector()));
    return &controller;
}

IWebController* Lib_MsgVerifyWebApi()
{
    static CController_Quill controller(webapi::LibraryKeys::talk().key, webapi::LibraryKeys::talk().secret,
                                        webapi::LibraryKeys::talkPasswordKey(),
                                        webapi::LibraryAddresses::talkMemberApi());
    return &controller;
}

IZuMsgApi* GetZuMsgApi()
{
    static CZuMsgApi client([] { return Lib_MsgVerifyWebApi(); }, webapi::LibraryAddresses::messengerApi(),
                            webapi::LibraryAddresses::messengerWeb());
    return &client;
}
