// Whom the client's TLS trusts: the system's authorities always, plus those of HVZU_CA_FILE.
#include "client/webapi/trustedcertificates.h"

#include "tempenv.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

// Whether a handshake with this configuration still looks the system's authorities up: setting
// any list explicitly turns that off, which the configuration's equality sees.
bool looksUpTheSystemsAuthorities(const QSslConfiguration& configuration)
{
    QSslConfiguration listed = configuration;
    listed.setCaCertificates(configuration.caCertificates());
    return !(listed == configuration);
}

TEST(TrustedCertificates, WithoutAnExtraFileTheSystemsAuthoritiesAreLookedUp)
{
    quarn::test::TempEnv env;
    env.setEnv("HVZU_CA_FILE", "");
    const QSslConfiguration trusted = trustedSslConfiguration();
    EXPECT_TRUE(looksUpTheSystemsAuthorities(trusted));
    EXPECT_EQ(trusted.peerVerifyMode(), QSslSocket::VerifyPeer);
}

TEST(TrustedCertificates, AnExtraFileAddsToTheSystemsAuthorities)
{
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    if (system.isEmpty())
        GTEST_SKIP() << "this machine has no system authorities";
    quarn::test::TempEnv env;
    env.setEnv("HVZU_CA_FILE", env.writeFile("ca.pem", system.first().toPem()).toUtf8());
    installTrustedCertificates();
    const QSslConfiguration trusted = trustedSslConfiguration();
    EXPECT_TRUE(trusted.caCertificates().contains(system.first()));
    EXPECT_TRUE(looksUpTheSystemsAuthorities(trusted)) << "the system's authorities are kept beside the file's";
    EXPECT_TRUE(looksUpTheSystemsAuthorities(QSslConfiguration::defaultConfiguration()));
    EXPECT_EQ(trusted.peerVerifyMode(), QSslSocket::VerifyPeer);
}

} // namespace
