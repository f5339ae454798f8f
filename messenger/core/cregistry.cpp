#include "cregistry.h"

#include <cstring>

namespace {

bool fits(const QString& text) { return !text.isEmpty() && text.size() <= CRegistry::kMaxText; }

} // namespace

CRegistry::~CRegistry() = default;

bool CRegistry::openOrCreate(HKEY root, const QString& subKey, bool create)
{
    if (m_open || !fits(subKey))
        return false;
    const bool ok = create ? quarn::os::Registry::createKey(root, subKey) : quarn::os::Registry::keyExists(root, subKey);
    if (!ok)
        return false;
    m_root = root;
    m_key = subKey;
    m_open = true;
    return true;
}

bool CRegistry::openKey(HKEY root, const wchar_t* subKey)
{
    return subKey && openOrCreate(root, QString::fromWCharArray(subKey), false);
}

bool CRegistry::openKey(HKEY root, const QString& subKey) { return openOrCreate(root, subKey, false); }

bool CRegistry::createKey(HKEY root, const wchar_t* subKey)
{
    return subKey && openOrCreate(root, QString::fromWCharArray(subKey), true);
}

bool CRegistry::createKey(HKEY root, const QString& subKey) { return openOrCreate(root, subKey, true); }

bool CRegistry::closeKey()
{
    if (!m_open)
        return false;
    m_open = false;
    m_key.clear();
    return true;
}

bool CRegistry::deleteKey(HKEY root, const wchar_t* subKey)
{
    return subKey && quarn::os::Registry::deleteKey(root, QString::fromWCharArray(subKey));
}

bool CRegistry::setStringValue(const wchar_t* name, const wchar_t* value)
{
    return name && value && setStringValue(QString::fromWCharArray(name), QString::fromWCharArray(value));
}

bool CRegistry::setStringValue(const QString& name, const QString& value)
{
    if (!m_open || name.size() > kMaxText || !fits(value))
        return false;
    return quarn::os::Registry::setString(m_root, m_key, name, value);
}

bool CRegistry::setDwordValue(const wchar_t* name, DWORD value)
{
    return m_open && name && quarn::os::Registry::setDword(m_root, m_key, QString::fromWCharArray(name), value);
}

bool CRegistry::setMultiStringValue(const wchar_t* name, const char* data, int size)
{
    if (!m_open || !name || !data || size < 0)
        return false;
    return quarn::os::Registry::setMultiString(m_root, m_key, QString::fromWCharArray(name), QByteArray(data, size));
}

bool CRegistry::queryValue(const wchar_t* name, void* data, DWORD* size) const
{
    if (!m_open || !name || !data || !size)
        return false;
    const std::optional<QByteArray> found = quarn::os::Registry::data(m_root, m_key, QString::fromWCharArray(name));
    if (!found || DWORD(found->size()) > *size)
        return false;
    std::memcpy(data, found->constData(), size_t(found->size()));
    *size = DWORD(found->size());
    return true;
}

bool CRegistry::queryStringValue(const QString& name, QString* value) const
{
    if (!m_open || !fits(name) || !value)
        return false;
    const std::optional<QString> found = quarn::os::Registry::string(m_root, m_key, name);
    // The reading buffer takes 259 characters; a longer value does not fit it.
    if (!found || found->size() > kMaxText)
        return false;
    *value = found->left(found->indexOf(QChar(0)) < 0 ? found->size() : found->indexOf(QChar(0)));
    return true;
}

bool CRegistry::queryDwordValue(const wchar_t* name, DWORD* value) const
{
    return name && queryDwordValue(QString::fromWCharArray(name), value);
}

bool CRegistry::queryDwordValue(const QString& name, DWORD* value) const
{
    if (!m_open || !fits(name) || !value)
        return false;
    const std::optional<quint32> found = quarn::os::Registry::dword(m_root, m_key, name);
    if (!found)
        return false;
    *value = *found;
    return true;
}

bool CRegistry::deleteValue(const wchar_t* name) { return name && deleteValue(QString::fromWCharArray(name)); }

bool CRegistry::deleteValue(const QString& name)
{
    return m_open && fits(name) && quarn::os::Registry::deleteValue(m_root, m_key, name);
}
