#pragma once

#include <functional>

namespace conf {
class ConfigStore;
}

// Where the dialogs of this folder find the application's settings store. The application
// installs a provider when it has made its store; without one there is no store and the
// dialogs neither read nor save settings. GUI thread.
class ConfigStoreSource
{
public:
    using Provider = std::function<conf::ConfigStore*()>;

    static void setProvider(Provider provider);
    static conf::ConfigStore* store();
};
