#pragma once

class QString;
struct StartupValues;

// The update check at start: whether the installed client is older than the live one, so
// that the run ends with 1722 and the updater takes over. A start-up value may force the
// version to compare with.
class UpdateCheck
{
public:
    // The start-up values must outlive the check.
    explicit UpdateCheck(const StartupValues& startup);

    bool isUpdateNeeded() const;

private:
    bool liveVersionAtLeast(int installedVersion, const QString& installedText) const;

    const StartupValues& m_startup;
};
