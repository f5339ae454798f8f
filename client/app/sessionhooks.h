#pragma once

struct StartupValues;

namespace conf {
class ConfigStore;
}

// The parts that cannot name the application object (settings dialogs, install and launch
// code, the web clients) find the session through these hooks; every hook goes through
// Application::Instance, so one that outlives the application answers "nothing there".
// GUI thread, except what the memo store reads of the notification settings.
class SessionHooks
{
public:
    static void install(StartupValues& startup, const conf::ConfigStore* config);
    static void remove();
    // The memo kinds follow the notification settings; called again whenever they may have
    // changed.
    static void publishNotificationSettings(const conf::ConfigStore* config);
};
