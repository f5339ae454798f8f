#pragma once

#include <functional>

class QNetworkAccessManager;

// The application-wide network manager of the client, as the application object supplies it.
// Web clients only use it as a readiness check: until the application can hand one out,
// requests are not sent. The application object installs its provider at construction.
using NetworkManagerProvider = std::function<QNetworkAccessManager*()>;

void setApplicationNetworkProvider(NetworkManagerProvider provider);
// The manager, or null while no provider is installed or it has none. Callable from any thread.
QNetworkAccessManager* applicationNetworkManager();
