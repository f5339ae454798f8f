#pragma once

#include <QString>

// The session's access token as WebapiCert holds it now, read on WebapiCert's own thread so
// that loader threads never touch the token while a renewal replaces it. From another thread
// the call waits for that thread's event loop, which must be running (it is, unless the GUI
// thread itself waits for the caller).
QString currentAccessToken();
