#include "testhome.h"

#include <gmock/gmock.h>

// The application object is the test's subject here, and a process has only one: each case
// makes its own, so this program makes none (ctest runs every case in a process of its own).
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const quarn::test::TestHome home;
    if (!home.isValid())
        return 2;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
