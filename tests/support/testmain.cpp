#include "testhome.h"

#include <QApplication>

#include <gmock/gmock.h>

// One QApplication for every test program: widgets, sockets and timers all need it, and
// gtest_discover_tests runs the program without the test environment to list the cases.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const quarn::test::TestHome home;
    if (!home.isValid())
        return 2;

    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
