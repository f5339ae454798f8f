#include "mumbleserver.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

// The fixture's server speaks TLS with the certificate it hands to tests, so a client that
// pins that certificate gets a verified connection and nothing else does.
TEST(MumbleServerFixture, ServesItsOwnCertificateOnAFreePort)
{
    quarn::test::MumbleServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    ASSERT_NE(server.port(), 0);

    const auto pinned = QSslCertificate::fromData(server.certificatePem(), QSsl::Pem);
    ASSERT_EQ(pinned.size(), 1);
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(pinned);
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted(server.host(), server.port());
    ASSERT_TRUE(socket.waitForEncrypted(10000)) << socket.errorString().toStdString();
    EXPECT_EQ(socket.peerCertificate(), pinned.first());
}

} // namespace
