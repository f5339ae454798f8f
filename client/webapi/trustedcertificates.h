#pragma once

#include <QSslConfiguration>

// TLS settings for every request of the client: peers are always verified, against the
// system's certificates plus, when HVZU_CA_FILE names a PEM file, the authorities in it
// (tests and the demo run trust the test platform's own authority this way).
QSslConfiguration trustedSslConfiguration();

// Makes trustedSslConfiguration() the process default, so that requests made by code that
// sets no configuration of its own (web views, plain network managers) verify the same way.
void installTrustedCertificates();
