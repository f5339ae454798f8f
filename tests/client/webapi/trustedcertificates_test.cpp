// Whom the client's TLS trusts: the system's authorities always, plus those of HVZU_CA_FILE.
#include "client/webapi/trustedcertificates.h"

#include "tempenv.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <atomic>
#include <thread>
#include <vector>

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

// The start installs the defaults on a thread of its own while the client goes on; whoever
// needs TLS meanwhile, on whichever thread, gets the file's authority, and it is listed once.
TEST(TrustedCertificates, UsersDuringTheBackgroundInstallationWaitForIt)
{
    const QList<QSslCertificate> known = QSslConfiguration::defaultConfiguration().caCertificates();
    QList<QSslCertificate> fresh;
    for (const QSslCertificate& certificate : QSslConfiguration::systemCaCertificates()) {
        if (!known.contains(certificate))
            fresh.append(certificate);
    }
    if (fresh.size() < 3)
        GTEST_SKIP() << "this machine has too few system authorities";
    for (int round = 0; round < 3; ++round) {
        const QSslCertificate& authority = fresh.at(round);
        quarn::test::TempEnv env;
        env.setEnv("HVZU_CA_FILE", env.writeFile("ca.pem", authority.toPem()).toUtf8());
        startInstallingTrustedCertificates();
        std::atomic<int> without{0};
        std::vector<std::thread> users;
        for (int i = 0; i < 8; ++i) {
            users.emplace_back([&] {
                if (!trustedSslConfiguration().caCertificates().contains(authority))
                    ++without;
            });
        }
        for (std::thread& user : users)
            user.join();
        EXPECT_EQ(without.load(), 0) << "round " << round;
        EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates().count(authority), 1) << "round " << round;
        EXPECT_EQ(QSslConfiguration::defaultConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);
    }
}

} // namespace
