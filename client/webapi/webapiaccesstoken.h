#pragma once

#include <QString>

// The session's access token as WebapiCert holds it now. Any thread may ask: loader threads
// read it under WebapiCert's lock without waiting for the GUI thread, which may itself be
// waiting for them.
QString currentAccessToken();
