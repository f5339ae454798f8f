#include "registrytree.h"

#include <QJsonValue>

namespace quarn::os {

namespace {

const char* const kKeys = "keys";
const char* const kValues = "values";
const char* const kName = "name";
const char* const kType = "type";
const char* const kData = "data";
const char* const kString = "REG_SZ";
const char* const kDword = "REG_DWORD";
const char* const kMultiString = "REG_MULTI_SZ";

QString folded(const QString& name) { return name.toCaseFolded(); }

// Follows a path down from `key`; shared by the const and non-const look-ups.
template <class K>
K* walk(K* key, const QStringList& parts)
{
    for (const QString& part : parts) {
        const auto it = key->keys.find(part.toCaseFolded());
        if (it == key->keys.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

constexpr RegistryTree::Hive kAllHives[] = {RegistryTree::Hive::CurrentUser, RegistryTree::Hive::ClassesRoot,
                                           RegistryTree::Hive::LocalMachine};

} // namespace

struct RegistryTree::Key
{
    QString name;
    std::map<QString, Value> values;
    std::map<QString, std::unique_ptr<Key>> keys;

    static std::unique_ptr<Key> fromJson(const QString& fallbackName, const QJsonObject& object)
    {
        auto key = std::make_unique<Key>();
        key->name = object.value(kName).toString(fallbackName);
        const QJsonObject values = object.value(kValues).toObject();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            Value value;
            value.name = entry.value(kName).toString(it.key());
            const QString type = entry.value(kType).toString();
            const QJsonValue data = entry.value(kData);
            if (type == kString && data.isString()) {
                value.type = Type::String;
                value.text = data.toString();
            } else if (type == kDword && data.isDouble()) {
                const double number = data.toDouble();
                if (number < 0 || number > 4294967295.0)
                    continue;
                value.type = Type::Dword;
                value.dword = static_cast<quint32>(number);
            } else if (type == kMultiString && data.isString()) {
                const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    continue;
                value.type = Type::MultiString;
                value.bytes = *decoded;
            } else {
                continue;
            }
            key->values[folded(value.name)] = value;
        }
        const QJsonObject keys = object.value(kKeys).toObject();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            auto child = fromJson(it.key(), it.value().toObject());
            key->keys[folded(child->name)] = std::move(child);
        }
        return key;
    }

    QJsonObject toJson() const
    {
        QJsonObject values;
        for (const auto& [id, value] : this->values) {
            QJsonObject entry{{kName, value.name}};
            if (value.type == Type::String) {
                entry.insert(kType, kString);
                entry.insert(kData, value.text);
            } else if (value.type == Type::MultiString) {
                entry.insert(kType, kMultiString);
                entry.insert(kData, QString::fromLatin1(value.bytes.toBase64()));
            } else {
                entry.insert(kType, kDword);
                entry.insert(kData, double(value.dword));
            }
            values.insert(id, entry);
        }
        QJsonObject keys;
        for (const auto& [id, key] : this->keys)
            keys.insert(id, key->toJson());
        return {{kName, name}, {kValues, values}, {kKeys, keys}};
    }
};

RegistryTree::RegistryTree()
{
    for (const Hive hive : kAllHives) {
        m_hives[hive] = std::make_unique<Key>();
        m_hives[hive]->name = hiveName(hive);
    }
}

RegistryTree::~RegistryTree() = default;
RegistryTree::RegistryTree(RegistryTree&&) noexcept = default;
RegistryTree& RegistryTree::operator=(RegistryTree&&) noexcept = default;

QString RegistryTree::hiveName(Hive hive)
{
    switch (hive) {
    case Hive::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case Hive::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case Hive::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

QStringList RegistryTree::splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

RegistryTree RegistryTree::fromJson(const QJsonObject& document)
{
    RegistryTree tree;
    const QJsonObject hives = document.value("hives").toObject();
    for (const Hive hive : kAllHives) {
        const QString name = hiveName(hive);
        if (hives.contains(name))
            tree.m_hives[hive] = Key::fromJson(name, hives.value(name).toObject());
        tree.m_hives[hive]->name = name;
    }
    return tree;
}

QJsonObject RegistryTree::toJson() const
{
    QJsonObject hives;
    for (const auto& [hive, key] : m_hives)
        hives.insert(hiveName(hive), key->toJson());
    return {{"format", 1}, {"hives", hives}};
}

const RegistryTree::Key* RegistryTree::find(Hive hive, const QString& path) const
{
    return walk<const Key>(m_hives.at(hive).get(), splitPath(path));
}

RegistryTree::Key* RegistryTree::findOrCreate(Hive hive, const QString& path)
{
    Key* key = m_hives.at(hive).get();
    for (const QString& part : splitPath(path)) {
        auto& child = key->keys[folded(part)];
        if (!child) {
            child = std::make_unique<Key>();
            child->name = part;
        }
        key = child.get();
    }
    return key;
}

bool RegistryTree::keyExists(Hive hive, const QString& path) const
{
    return find(hive, path) != nullptr;
}

void RegistryTree::createKey(Hive hive, const QString& path)
{
    findOrCreate(hive, path);
}

bool RegistryTree::deleteKey(Hive hive, const QString& path)
{
    QStringList parts = splitPath(path);
    if (parts.isEmpty())
        return false;
    const QString last = parts.takeLast();
    Key* parent = walk<Key>(m_hives.at(hive).get(), parts);
    return parent && parent->keys.erase(folded(last)) > 0;
}

void RegistryTree::setValue(Hive hive, const QString& path, const Value& value)
{
    Key* key = findOrCreate(hive, path);
    const auto it = key->values.find(folded(value.name));
    Value stored = value;
    if (it != key->values.end())
        stored.name = it->second.name;
    key->values[folded(value.name)] = stored;
}

std::optional<RegistryTree::Value> RegistryTree::value(Hive hive, const QString& path, const QString& name) const
{
    const Key* key = find(hive, path);
    if (!key)
        return std::nullopt;
    const auto it = key->values.find(folded(name));
    if (it == key->values.end())
        return std::nullopt;
    return it->second;
}

bool RegistryTree::deleteValue(Hive hive, const QString& path, const QString& name)
{
    Key* key = walk<Key>(m_hives.at(hive).get(), splitPath(path));
    return key && key->values.erase(folded(name)) > 0;
}

QStringList RegistryTree::subKeys(Hive hive, const QString& path) const
{
    QStringList names;
    if (const Key* key = find(hive, path))
        for (const auto& entry : key->keys)
            names << entry.second->name;
    return names;
}

QStringList RegistryTree::valueNames(Hive hive, const QString& path) const
{
    QStringList names;
    if (const Key* key = find(hive, path))
        for (const auto& entry : key->values)
            names << entry.second.name;
    return names;
}

} // namespace quarn::os
