#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace quarn::os {

// The contents of the registry file in memory: three hives of keys, each key holding named
// values and sub-keys. Names compare without regard to case and keep the spelling they were
// first given, as on Windows. Key paths are backslash separated; empty parts are skipped.
class RegistryTree
{
public:
    enum class Hive { CurrentUser, ClassesRoot, LocalMachine };
    enum class Type { String, Dword, MultiString };

    struct Value
    {
        QString name;
        Type type = Type::String;
        QString text;
        quint32 dword = 0;
        QByteArray bytes;  // a multi-string's data exactly as it was given
    };

    RegistryTree();
    ~RegistryTree();
    RegistryTree(RegistryTree&&) noexcept;
    RegistryTree& operator=(RegistryTree&&) noexcept;

    // Unknown or ill-formed entries are skipped; a caller checks the document itself.
    static RegistryTree fromJson(const QJsonObject& document);
    QJsonObject toJson() const;

    bool keyExists(Hive hive, const QString& path) const;
    void createKey(Hive hive, const QString& path);
    // False when the key did not exist. The hive itself cannot be deleted.
    bool deleteKey(Hive hive, const QString& path);
    // Sets a value, creating its key when missing. The value keeps its first spelling.
    void setValue(Hive hive, const QString& path, const Value& value);
    std::optional<Value> value(Hive hive, const QString& path, const QString& name) const;
    bool deleteValue(Hive hive, const QString& path, const QString& name);
    QStringList subKeys(Hive hive, const QString& path) const;
    QStringList valueNames(Hive hive, const QString& path) const;

    static QStringList splitPath(const QString& path);
    static QString hiveName(Hive hive);

private:
    struct Key;
    const Key* find(Hive hive, const QString& path) const;
    Key* findOrCreate(Hive hive, const QString& path);

    std::map<Hive, std::unique_ptr<Key>> m_hives;
};

} // namespace quarn::os
