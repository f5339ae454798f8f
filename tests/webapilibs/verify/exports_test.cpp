#include "webapilibs/verify/iwebcontroller.h"

#include "webapitestbed.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using quarn::test::WebApiTestBed;

namespace {

TEST(VerifyWebApiLibrary, OutsideCallerUsesTheExportedFactory)
{
    WebApiTestBed bed;
    ASSERT_TRUE(bed.start());
    const QByteArray path = (quarn::test::buildDir() + "/lib/libVerifyWebApi.so").toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(dlsym(library, "VerifyWebApi"), nullptr) << "exported under its C++ name only";

    using Factory = IWebController* (*)();
    auto factory = reinterpret_cast<Factory>(dlsym(library, "_Z12VerifyWebApiv"));
    ASSERT_NE(factory, nullptr);
    IWebController* controller = factory();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(factory(), controller);

    std::string answer;
    ASSERT_EQ(controller->Authorize("alice", "a&b=c+d%e wörd", "10.0.0.7", answer), 0) << answer;
    std::string access, refresh, lifetime, jid;
    EXPECT_EQ(controller->GetToken(access, refresh, lifetime), 1);
    ASSERT_EQ(controller->GetJid(access, jid, answer), 0) << answer;
    EXPECT_EQ(jid, "1000001@localhost");
}

} // namespace
