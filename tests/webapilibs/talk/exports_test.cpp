#include "webapilibs/talk/ilogcontroller.h"
#include "webapilibs/talk/iwebcontroller.h"
#include "webapilibs/talk/izumsgapi.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using quarn::test::WebApiTestBed;

namespace {

template <typename T>
T* callFactory(void* library, const char* symbol)
{
    using Factory = T* (*)();
    auto factory = reinterpret_cast<Factory>(dlsym(library, symbol));
    return factory ? factory() : nullptr;
}

// An outside caller: loads the library by path, finds the factories under their C++ names and
// drives the objects through the interfaces only.
TEST(TalkWebApiLibrary, OutsideCallerUsesTheExportedFactories)
{
    WebApiTestBed bed;
    ASSERT_TRUE(bed.start());
    const QByteArray path = (quarn::test::buildDir() + "/lib/libLib_TalkWebApi.so").toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    for (const char* plain : {"GetDMLogInstance", "GetZuMsgApi", "Lib_MsgVerifyWebApi", "post_sync", "EncryptAES"})
        EXPECT_EQ(dlsym(library, plain), nullptr) << plain;

    IWebController* controller = callFactory<IWebController>(library, "_Z19Lib_MsgVerifyWebApiv");
    IZuMsgApi* messenger = callFactory<IZuMsgApi>(library, "_Z11GetZuMsgApiv");
    ILogController* log = callFactory<ILogController>(library, "_Z16GetDMLogInstancev");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(messenger, nullptr);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(callFactory<IWebController>(library, "_Z19Lib_MsgVerifyWebApiv"), controller);
    EXPECT_EQ(callFactory<ILogController>(library, "_Z16GetDMLogInstancev"), log);

    std::string answer;
    ASSERT_EQ(controller->Authorize("alice", "a&b=c+d%e wörd", "10.0.0.7", answer), 0) << answer;
    EXPECT_EQ(bed.records("talk").last().form.value("application_key"), WebApiTestBed::kAppKey)
        << "the application key comes from the settings file";
    ASSERT_EQ(controller->AuthorizeApplication("game-key", "game-secret", "10.0.0.7", answer), 0) << answer;
    messenger->GetGroupOrder("1000001", "localhost", answer);
    EXPECT_EQ(bed.count("messenger", "/msg/v1.0/friend/group/order"), 1);

    log->SendLog("messenger.start", "", "", false);
    ASSERT_EQ(bed.records("messengerlog").size(), 1);
    EXPECT_EQ(bed.records("messengerlog")[0].json.toObject().value("action_code").toString(), "messenger.start");
}

} // namespace
