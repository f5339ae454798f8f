#pragma once

#include <QSslConfiguration>

// The TLS settings of every messenger request: peers are always verified; the authorities named
// by HVZU_CA_FILE (the test platform's) join the system's.
QSslConfiguration messengerTlsConfiguration();
