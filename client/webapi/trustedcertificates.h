#pragma once

#include <QSslConfiguration>

// TLS settings for every request of the client: peers are always verified, against the
// system's certificates plus, when HVZU_CA_FILE names a PEM file, the authorities in it
// (tests and the demo run trust the test platform's own authority this way).
//
// Making them the process default loads Qt's OpenSSL and reads the file, which a start need
// not wait for: startInstallingTrustedCertificates() does it on a thread of its own, and
// trustedSslConfiguration() is the one place every TLS user of the client waits for it.
QSslConfiguration trustedSslConfiguration();

// Makes trustedSslConfiguration() the process default, so that requests made by code that
// sets no configuration of its own (web views, plain network managers) verify the same way.
void installTrustedCertificates();

// The same on a thread of its own; returns at once. Until trustedSslConfiguration() or
// installTrustedCertificates() has returned, the process default may still lack the file's
// authorities: code that relies on the default alone (a web view, the messenger) runs after
// the client's first request of its own (the sign-in), which went through them.
void startInstallingTrustedCertificates();
