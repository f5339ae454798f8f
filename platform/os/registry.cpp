#include "registry.h"

#include "platform/os/jsontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

namespace quarn::os {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Holds flock() on the lock file beside the registry file for its lifetime.
class FileLock
{
public:
    FileLock(const QString& registryPath, int operation)
    {
        const QByteArray path = QFile::encodeName(registryPath + QStringLiteral(".lock"));
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        int rc;
        do {
            rc = ::flock(m_fd, operation);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct Loaded
{
    RegistryTree tree;
    bool damaged = false;
    // The file is there but could not be read: writing would destroy what it holds.
    bool unreadable = false;
};

Loaded load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Registry: cannot read %s", qPrintable(path));
        return {RegistryTree(), false, true};
    }
    QJsonParseError error{};
    const QJsonDocument document = JsonText::read(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("Registry: %s is damaged and reads as empty", qPrintable(path));
        return {RegistryTree(), true};
    }
    return {RegistryTree::fromJson(document.object()), false};
}

// The damaged file is kept for a person to look at; an older copy gives way to it.
void keepBadCopy(const QString& path)
{
    const QString bad = path + QStringLiteral(".bad");
    QFile::remove(bad);
    if (QFile::copy(path, bad))
        QFile::setPermissions(bad, kOwnerOnly);
}

bool save(const QString& path, const RegistryTree& tree)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerOnly);
    const QByteArray bytes = QJsonDocument(tree.toJson()).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

bool ensureFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(folder))
        return true;
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    return true;
}

template <class T>
T read(const std::function<T(const RegistryTree&)>& query)
{
    const QString path = Registry::filePath();
    const FileLock lock(path, LOCK_SH);
    return query(load(path).tree);
}

// `change` answers whether it changed anything; nothing is written when it did not.
bool update(const std::function<bool(RegistryTree&)>& change)
{
    const QString path = Registry::filePath();
    if (!ensureFolder(path))
        return false;
    const FileLock lock(path, LOCK_EX);
    if (!lock.held()) {
        qWarning("Registry: cannot lock %s", qPrintable(path));
        return false;
    }
    Loaded loaded = load(path);
    if (loaded.unreadable || !change(loaded.tree))
        return false;
    if (loaded.damaged)
        keepBadCopy(path);
    if (save(path, loaded.tree))
        return true;
    qWarning("Registry: cannot write %s", qPrintable(path));
    return false;
}

RegistryTree::Value stringValue(const QString& name, const QString& text)
{
    RegistryTree::Value value;
    value.name = name;
    value.type = RegistryTree::Type::String;
    value.text = text;
    return value;
}

RegistryTree::Value dwordValue(const QString& name, quint32 number)
{
    RegistryTree::Value value;
    value.name = name;
    value.type = RegistryTree::Type::Dword;
    value.dword = number;
    return value;
}

} // namespace

QString Registry::filePath()
{
    const QString overridden = qEnvironmentVariable("HVZU_REGISTRY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/hvzu/registry.json");
}

bool Registry::createKey(Hive hive, const QString& key)
{
    return update([&](RegistryTree& tree) {
        if (tree.keyExists(hive, key))
            return false;
        tree.createKey(hive, key);
        return true;
    }) || keyExists(hive, key);
}

bool Registry::keyExists(Hive hive, const QString& key)
{
    return read<bool>([&](const RegistryTree& tree) { return tree.keyExists(hive, key); });
}

bool Registry::deleteKey(Hive hive, const QString& key)
{
    return update([&](RegistryTree& tree) { return tree.deleteKey(hive, key); });
}

QStringList Registry::subKeys(Hive hive, const QString& key)
{
    return read<QStringList>([&](const RegistryTree& tree) { return tree.subKeys(hive, key); });
}

QStringList Registry::valueNames(Hive hive, const QString& key)
{
    return read<QStringList>([&](const RegistryTree& tree) { return tree.valueNames(hive, key); });
}

bool Registry::setString(Hive hive, const QString& key, const QString& name, const QString& value)
{
    return update([&](RegistryTree& tree) {
        tree.setValue(hive, key, stringValue(name, value));
        return true;
    });
}

bool Registry::setDword(Hive hive, const QString& key, const QString& name, quint32 value)
{
    return update([&](RegistryTree& tree) {
        tree.setValue(hive, key, dwordValue(name, value));
        return true;
    });
}

bool Registry::setMultiString(Hive hive, const QString& key, const QString& name, const QByteArray& data)
{
    RegistryTree::Value value;
    value.name = name;
    value.type = RegistryTree::Type::MultiString;
    value.bytes = data;
    return update([&](RegistryTree& tree) {
        tree.setValue(hive, key, value);
        return true;
    });
}

std::optional<QByteArray> Registry::data(Hive hive, const QString& key, const QString& name)
{
    const auto value = read<std::optional<RegistryTree::Value>>(
        [&](const RegistryTree& tree) { return tree.value(hive, key, name); });
    if (!value)
        return std::nullopt;
    switch (value->type) {
    case RegistryTree::Type::String: {
        QByteArray bytes;
        for (const QChar c : value->text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    case RegistryTree::Type::Dword: {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((value->dword >> (8 * i)) & 0xFF);
        return bytes;
    }
    case RegistryTree::Type::MultiString:
        return value->bytes;
    }
    return std::nullopt;
}

std::optional<QString> Registry::string(Hive hive, const QString& key, const QString& name)
{
    const auto value = read<std::optional<RegistryTree::Value>>(
        [&](const RegistryTree& tree) { return tree.value(hive, key, name); });
    if (!value || value->type != RegistryTree::Type::String)
        return std::nullopt;
    return value->text;
}

std::optional<quint32> Registry::dword(Hive hive, const QString& key, const QString& name)
{
    const auto value = read<std::optional<RegistryTree::Value>>(
        [&](const RegistryTree& tree) { return tree.value(hive, key, name); });
    if (!value || value->type != RegistryTree::Type::Dword)
        return std::nullopt;
    return value->dword;
}

bool Registry::deleteValue(Hive hive, const QString& key, const QString& name)
{
    return update([&](RegistryTree& tree) { return tree.deleteValue(hive, key, name); });
}

} // namespace quarn::os
