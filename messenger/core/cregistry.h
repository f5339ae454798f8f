#pragma once

#include "platform/os/registry.h"

#include <QString>

#include <optional>

using DWORD = quint32;

// One open key of the per-user registry with boolean results. Names and values are limited to
// 259 characters, as the messenger has always kept them.
class CRegistry
{
public:
    static constexpr int kMaxText = 259;

    CRegistry() = default;
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    bool openKey(HKEY root, const wchar_t* subKey);
    bool openKey(HKEY root, const QString& subKey);
    bool createKey(HKEY root, const wchar_t* subKey);
    bool createKey(HKEY root, const QString& subKey);
    bool closeKey();
    bool deleteKey(HKEY root, const wchar_t* subKey);
    bool isOpen() const { return m_open; }

    bool setStringValue(const wchar_t* name, const wchar_t* value);
    bool setStringValue(const QString& name, const QString& value);
    bool setDwordValue(const wchar_t* name, DWORD value);
    // A multi-string value of exactly `size` bytes of `data`.
    bool setMultiStringValue(const wchar_t* name, const char* data, int size);
    // A value's raw data, whatever its type, into `data`: `size` gives the room in bytes and
    // comes back as the bytes written. A value larger than the room fails and changes nothing.
    bool queryValue(const wchar_t* name, void* data, DWORD* size) const;
    bool queryStringValue(const QString& name, QString* value) const;
    bool queryDwordValue(const wchar_t* name, DWORD* value) const;
    bool queryDwordValue(const QString& name, DWORD* value) const;
    bool deleteValue(const wchar_t* name);
    bool deleteValue(const QString& name);

private:
    bool openOrCreate(HKEY root, const QString& subKey, bool create);

    HKEY m_root = HKEY_CURRENT_USER;
    QString m_key;
    bool m_open = false;
};
