#pragma once

#include "platform/os/registrytree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::os {

// The per-user registry: one JSON file shared by the client, the updater and games, at
// $XDG_CONFIG_HOME/hvzu/registry.json unless HVZU_REGISTRY_FILE names another. Key paths
// ("SOFTWARE\\HVZU\\Apps\\1001") and value names compare without regard to case and keep
// their first spelling. Every change reads, changes and rewrites the file under an exclusive
// lock on "<file>.lock", replacing it atomically, so processes never lose each other's changes.
// A file that cannot be parsed reads as empty; the first change afterwards keeps it as
// "<file>.bad" before writing a fresh one. Failures come back as false or an empty result.
class Registry
{
public:
    using Hive = RegistryTree::Hive;

    static QString filePath();

    static bool createKey(Hive hive, const QString& key);
    static bool keyExists(Hive hive, const QString& key);
    // Deletes the key with all its sub-keys and values; false when it did not exist.
    static bool deleteKey(Hive hive, const QString& key);
    static QStringList subKeys(Hive hive, const QString& key);
    static QStringList valueNames(Hive hive, const QString& key);

    // Setting a value creates its key when missing. An empty name is the key's default value.
    static bool setString(Hive hive, const QString& key, const QString& name, const QString& value);
    static bool setDword(Hive hive, const QString& key, const QString& name, quint32 value);
    // A multi-string value: the bytes are kept exactly as given (UTF-16 texts, each ended by a
    // NUL, the list ended by another, when the caller follows the usual form).
    static bool setMultiString(Hive hive, const QString& key, const QString& name, const QByteArray& data);
    // Empty when the value is missing or of the other type.
    static std::optional<QString> string(Hive hive, const QString& key, const QString& name);
    static std::optional<quint32> dword(Hive hive, const QString& key, const QString& name);
    // A value's data whatever its type, as the registry would hand it out: a string's UTF-16
    // characters (little-endian, no terminator), a number's 4 little-endian bytes, a
    // multi-string's bytes.
    static std::optional<QByteArray> data(Hive hive, const QString& key, const QString& name);
    // False when the value did not exist.
    static bool deleteValue(Hive hive, const QString& key, const QString& name);
};

} // namespace quarn::os

// The predefined roots under the names the client's code uses.
using HKEY = quarn::os::Registry::Hive;
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;
