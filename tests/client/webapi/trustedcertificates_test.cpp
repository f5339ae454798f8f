// Whom the client's TLS trusts: the system's authorities always, plus those of HVZU_CA_FILE.
#include "client/webapi/trustedcertificates.h"

#include "tempenv.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

TEST(TrustedCertificates, WithoutAnExtraFileTheSystemLookupStays)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_CA_FILE", "");
    QSslConfiguration expected = QSslConfiguration::defaultConfiguration();
    expected.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Equal includes the on-demand lookup of the system's authorities, which any list set
    // explicitly (even an empty one) turns off.
    EXPECT_TRUE(trustedSslConfiguration() == expected);
}

TEST(TrustedCertificates, AnExtraFileAddsToTheSystemsAuthorities)
{
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    if (system.isEmpty())
        GTEST_SKIP() << "this machine has no system authorities";
    quarn::test::TempEnv env;
    const QString file = env.writeFile("ca.pem", system.first().toPem());
    env.setEnv("HVZU_CA_FILE", file.toUtf8());
    const QList<QSslCertificate> trusted = trustedSslConfiguration().caCertificates();
    EXPECT_TRUE(trusted.contains(system.first()));
    EXPECT_TRUE(trusted.contains(system.last())) << "the system's authorities are kept beside the file's";
    EXPECT_EQ(trustedSslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
}

} // namespace
