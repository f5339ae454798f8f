#include "configstoresource.h"

namespace {

ConfigStoreSource::Provider& provider()
{
    static ConfigStoreSource::Provider current;
    return current;
}

} // namespace

void ConfigStoreSource::setProvider(Provider newProvider) { provider() = std::move(newProvider); }

conf::ConfigStore* ConfigStoreSource::store() { return provider() ? provider()() : nullptr; }
