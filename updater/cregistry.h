#pragma once

#include "platform/os/registry.h"

#include <QString>

#include <optional>

// The updater's handle on one registry key at a time, with the limits of the 260-character
// buffers its callers were written for. The object closes nothing on destruction: callers
// close the key themselves.
class CRegistry
{
public:
    static constexpr int kMaxLength = 259;

    // Opens an existing key; refused while a key is open or for a path of 0 or 260+ characters.
    bool openKey(HKEY root, const QString& subKey);
    // Like openKey, making the key first when it is missing.
    bool createKey(HKEY root, const QString& subKey);
    bool closeKey();
    bool isOpened() const { return m_key.has_value(); }

    // A string value of 1 to 259 characters under a name of fewer than 260.
    bool setValue(const QString& name, const QString& value);
    // The text of a value up to its first NUL; false when no key is open, out is null, the
    // name has 0 or 260+ characters or the value is missing.
    bool queryStringValue(const QString& name, QString* out) const;
    bool deleteValue(const QString& name);

private:
    struct Key
    {
        HKEY root;
        QString path;
    };

    static bool validPath(const QString& subKey);

    std::optional<Key> m_key;
};
