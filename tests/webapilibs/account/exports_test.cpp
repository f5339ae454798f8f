#include "webapilibs/account/cremotelogcontroller.h"
#include "webapilibs/account/iwebcontroller.h"

#include "platform/hvencrypt/hvencrypt.h"
#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using quarn::test::WebApiTestBed;

namespace {

TEST(HvWebApiLibrary, OutsideCallerUsesThePlainFactories)
{
    WebApiTestBed bed;
    ASSERT_TRUE(bed.start());
    const QByteArray path = (quarn::test::buildDir() + "/lib/libhvwebapi.so").toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(dlsym(library, "post_async"), nullptr);

    using WebFactory = IWebController* (*)();
    using LogFactory = CRemoteLogController* (*)();
    auto webFactory = reinterpret_cast<WebFactory>(dlsym(library, "HVWebApi"));
    auto logFactory = reinterpret_cast<LogFactory>(dlsym(library, "HVRemoteLog"));
    ASSERT_NE(webFactory, nullptr);
    ASSERT_NE(logFactory, nullptr);
    IWebController* controller = webFactory();
    CRemoteLogController* reporter = logFactory();
    EXPECT_EQ(webFactory(), controller);
    EXPECT_EQ(logFactory(), reporter);

    std::string answer;
    ASSERT_EQ(controller->Authorize("alice", EncryptAES("a&b=c+d%e wörd", WebApiTestBed::kPasswordKey), "10.0.0.7",
                                    answer, true),
              0)
        << answer;
    EXPECT_EQ(bed.records("auth").last().path, "/v1.0/credentials/authorization");
    std::string access, refresh;
    int lifetime = 0;
    EXPECT_FALSE(controller->GetToken(access, refresh, lifetime));
    EXPECT_FALSE(access.empty());

    RemoteLogInfo info;
    info.actionCode = "client.start";
    RemoteLogExtra extra;
    reporter->SendLog(info, extra);
    ASSERT_TRUE(bed.platform().recorder().waitFor("usagelog", 1, 10000));
    EXPECT_EQ(bed.records("usagelog")[0].json.toObject().value("action_code").toString(), "client.start");
}

} // namespace
