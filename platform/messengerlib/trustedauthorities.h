#pragma once

#include <QList>
#include <QSslCertificate>

namespace HV {
namespace Messenger {

// The authorities a messenger connection trusts beyond the process's default TLS configuration.
// Empty when HVZU_CA_FILE names no file: the default configuration then verifies against the
// system's authorities, which OpenSSL looks up by hash as a handshake needs them, so nothing is
// parsed. With the file (tests and the demo trust the test platform's own authority that way),
// the system's authorities plus the file's: an explicit list replaces the lookup, so the system's
// are parsed too, but only once per process (a few hundred certificates, a fifth of a second).
QList<QSslCertificate> trustedAuthorities();
// Starts that parse on a pool thread when it will be needed, so that the first connection, made
// on the caller's (GUI) thread, finds the list ready or waits only for what is left of it.
void prepareTrustedAuthorities();

} // namespace Messenger
} // namespace HV
