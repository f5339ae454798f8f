#pragma once

#include "platform/os/registry.h"

#include <QString>

#include <optional>
#include <string>

// One open registry key at a time, the way the client's code addresses the registry. Every
// operation answers true on success; the limits are those of the Windows buffers the client's
// callers were written for (key paths and value names below 260 characters, string values
// read through a 260-character buffer). An object still holding a key closes it when it goes.
class CRegistry
{
public:
    static constexpr int kMaxLength = 259;
    static constexpr int kQueryBufferChars = 260;

    CRegistry() = default;
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Opens an existing key; refused while a key is open or for a path of 0 or 260+ characters.
    bool openKey(HKEY root, const QString& subKey);
    // Like openKey, creating the key when missing.
    bool createKey(HKEY root, const QString& subKey);
    // Fails when no key is open.
    bool closeKey();
    bool isOpened() const { return m_key.has_value(); }

    // A string value of 1 to 259 characters; an empty name is the key's default value.
    bool setValue(const QString& name, const QString& value);
    // A string value of any length, empty included.
    bool setStringValue(const std::wstring& name, const std::wstring& value);
    bool setDwordValue(const std::wstring& name, quint32 value);
    // Reads a string value of up to 260 characters (a text ends at its first NUL, as it would
    // in the buffer); a longer, missing or non-string value fails and leaves `out` unchanged.
    bool queryStringValue(const QString& name, QString& out) const;
    bool queryDwordValue(const QString& name, quint32& out) const;
    bool deleteValue(const QString& name);

private:
    struct Key
    {
        HKEY root;
        QString path;
    };

    static bool validPath(const QString& subKey);
    static bool validQueryName(const QString& name);

    std::optional<Key> m_key;
};
