#include "testplatform/prosodyserver.h"
#include "testplatform/testplatform.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prosody stays up when another program holds its port, and that program then answers the
// readiness probe: such a start must fail, not hand the tests a server that is not there.
TEST(ProsodyServerStart, APortHeldByAnotherProgramIsAFailedStart)
{
    QTemporaryDir fixtures;
    testplatform::TestPlatform::Options platformOptions;
    platformOptions.fixturesDir = fixtures.path();
    testplatform::TestPlatform platform(platformOptions);
    ASSERT_TRUE(platform.start()) << platform.errorString().toStdString();

    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    testplatform::ProsodyServer::Options options;
    options.platformOrigin = platform.httpOrigin();
    options.certFile = platform.serverCertFile();
    options.keyFile = platform.serverKeyFile();
    options.port = holder.serverPort();
    testplatform::ProsodyServer held(options);
    EXPECT_FALSE(held.start());
    EXPECT_NE(held.errorString().indexOf("could not open its port"), -1) << held.errorString().toStdString();
    EXPECT_FALSE(held.isRunning());

    options.port = 0;
    testplatform::ProsodyServer free(options);
    EXPECT_TRUE(free.start()) << free.errorString().toStdString();
}

} // namespace
