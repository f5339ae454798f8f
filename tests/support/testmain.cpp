#include "hangreport.h"
#include "testhome.h"

#ifdef QUARN_TEST_CORE_APPLICATION
#include <QCoreApplication>
#else
#include <QApplication>
#endif

#include <gmock/gmock.h>

int quarnTestTimeoutSeconds();

// One application object for every test program: widgets, sockets and timers all need it, and
// gtest_discover_tests runs the program without the test environment to list the cases. The
// programs of the widget-free libraries get a QCoreApplication, so that nothing they test can
// lean on a widget.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The limit ctest gives this program, written into it by the build (see QuarnTesting.cmake).
    const quarn::test::HangReport hangReport(quarnTestTimeoutSeconds());
    const quarn::test::TestHome home;
    if (!home.isValid())
        return 2;

#ifdef QUARN_TEST_CORE_APPLICATION
    QCoreApplication app(argc, argv);
#else
    QApplication app(argc, argv);
#endif
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
