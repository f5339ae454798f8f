#include "cregistry.h"

using quarn::os::Registry;

CRegistry::~CRegistry()
{
    closeKey();
}

bool CRegistry::validPath(const QString& subKey)
{
    return !subKey.isEmpty() && subKey.size() <= kMaxLength;
}

bool CRegistry::validQueryName(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxLength;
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

bool CRegistry::setStringValue(const std::wstring& name, const std::wstring& value)
{
    if (!m_key)
        return false;
    return Registry::setString(m_key->root, m_key->path, QString::fromStdWString(name),
                               QString::fromStdWString(value));
}

bool CRegistry::setDwordValue(const std::wstring& name, quint32 value)
{
    if (!m_key || name.empty())
        return false;
    return Registry::setDword(m_key->root, m_key->path, QString::fromStdWString(name), value);
}

bool CRegistry::queryStringValue(const QString& name, QString& out) const
{
    if (!m_key || !validQueryName(name))
        return false;
    const std::optional<QString> value = Registry::string(m_key->root, m_key->path, name);
    if (!value || value->size() > kQueryBufferChars)
        return false;
    const int end = value->indexOf(QChar(0));
    out = end < 0 ? *value : value->left(end);
    return true;
}

bool CRegistry::queryDwordValue(const QString& name, quint32& out) const
{
    if (!m_key || !validQueryName(name))
        return false;
    const std::optional<quint32> value = Registry::dword(m_key->root, m_key->path, name);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool CRegistry::deleteValue(const QString& name)
{
    if (!m_key || name.isEmpty())
        return false;
    return Registry::deleteValue(m_key->root, m_key->path, name);
}
