#include "cregistry.h"

using quarn::os::Registry;

bool CRegistry::validPath(const QString& subKey)
{
    return !subKey.isEmpty() && subKey.size() <= kMaxLength;
}

bool CRegistry::openKey(HKEY root, const QString& subKey)
{
    if (m_key || !validPath(subKey) || !Registry::keyExists(root, subKey))
        return false;
    m_key = Key{root, subKey};
    return true;
}

bool CRegistry::createKey(HKEY root, const QString& subKey)
{
    if (m_key || !validPath(subKey) || !Registry::createKey(root, subKey))
        return false;
    m_key = Key{root, subKey};
    return true;
}

bool CRegistry::closeKey()
{
    if (!m_key)
        return false;
    m_key.reset();
    return true;
}

bool CRegistry::setValue(const QString& name, const QString& value)
{
    if (!m_key || name.size() > kMaxLength || value.isEmpty() || value.size() > kMaxLength)
        return false;
    return Registry::setString(m_key->root, m_key->path, name, value);
}

bool CRegistry::queryStringValue(const QString& name, QString* out) const
{
    if (!m_key || !out || name.isEmpty() || name.size() > kMaxLength)
        return false;
    const std::optional<QString> value = Registry::string(m_key->root, m_key->path, name);
    if (!value)
        return false;
    const int end = value->indexOf(QChar(0));
    *out = end < 0 ? *value : value->left(end);
    return true;
}

bool CRegistry::deleteValue(const QString& name)
{
    return m_key && Registry::deleteValue(m_key->root, m_key->path, name);
}
