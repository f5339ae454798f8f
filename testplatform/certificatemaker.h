#pragma once

#include <QString>

namespace testplatform {

// Makes a throw-away certificate authority and a server certificate signed by it for
// 127.0.0.1 and localhost, so that clients under test verify TLS for real against the CA
// file instead of switching verification off.
class CertificateMaker
{
public:
    struct Files
    {
        QString caCert;      // PEM, what clients trust
        QString serverCert;  // PEM, the server's certificate followed by nothing else
        QString serverKey;   // PEM, unencrypted, mode 0600
    };

    // Writes the three files into dir; false (and a reason) when any step fails.
    static bool make(const QString& dir, Files* files, QString* error);
};

} // namespace testplatform
