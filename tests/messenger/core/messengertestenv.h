#pragma once

#include "tempenv.h"

#include <QString>

namespace quarn::test {

// A private program folder for the messenger library: its files ("data/...", "resource.pak",
// "zuconf.json") go there, and the library's singletons start afresh for each test.
class MessengerTestEnv
{
public:
    explicit MessengerTestEnv(bool withPack = true);
    ~MessengerTestEnv();
    MessengerTestEnv(const MessengerTestEnv&) = delete;
    MessengerTestEnv& operator=(const MessengerTestEnv&) = delete;

    TempEnv& env() { return m_env; }
    QString folder() const { return m_env.programDir(); }
    QString writeFile(const QString& relative, const QByteArray& content) const;
    // Writes an INI settings file with the given [messenger] lines and points the library at it.
    void setSettings(const QByteArray& messengerLines);

    static QString builtPack();

private:
    TempEnv m_env;
};

} // namespace quarn::test
