#include "applicationnetwork.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& providerMutex()
{
    static QMutex mutex;
    return mutex;
}

NetworkManagerProvider& provider()
{
    static NetworkManagerProvider current;
    return current;
}

} // namespace

void setApplicationNetworkProvider(NetworkManagerProvider newProvider)
{
    const QMutexLocker lock(&providerMutex());
    provider() = std::move(newProvider);
}

QNetworkAccessManager* applicationNetworkManager()
{
    const QMutexLocker lock(&providerMutex());
    return provider() ? provider()() : nullptr;
}
