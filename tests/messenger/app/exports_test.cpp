// What the shared library shows the client: the facade and the bridge, nothing of its insides.
#include "tempenv.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(HVMessengerLibrary, ExportsTheFacadeAndTheBridgeOnly)
{
    const QByteArray path = (quarn::test::buildDir() + "/lib/libHVMessenger.so").toLocal8Bit();
    void* library = dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const struct
    {
        const char* symbol;
        const char* what;
        bool exported;
    } cases[] = {
        {"_ZN2HV11MessengerUI11HVMessengerC1Ev", "the facade's constructor", true},
        {"_ZN2HV11MessengerUI11HVMessenger5StartERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES9_S9_RKi",
         "HVMessenger::Start", true},
        {"_ZN2HV11MessengerUI17HVMsgLibInterface16staticMetaObjectE", "the bridge's meta-object", true},
        {"_ZN9PakReader8InstanceEv", "the pack reader", false},
        {"_Z19getMessengerContextv", "the messenger context", false},
        {"_ZN2HV9Messenger15MessengerClientC1Ev", "the messaging layer's client", false},
        {"_ZN2HV11MessengerUI9IMediatorC1EP7QObjectPNS0_11HVMessengerE", "the mediator", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dlsym(library, c.symbol) != nullptr, c.exported) << c.what;
}

} // namespace
