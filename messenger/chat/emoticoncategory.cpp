#include "emoticoncategory.h"

#include <QJsonArray>

EmoticonCategory::EmoticonCategory(const QString& key) : m_key(key) {}

EmoticonCategory::~EmoticonCategory() = default;

bool EmoticonCategory::read(const QJsonObject& object, std::map<QString, EmoticonItem>& items)
{
    if (!object.contains(QLatin1String("title")))
        return false;
    m_title = object.value(QLatin1String("title")).toString();
    // Only the exact title "object" lists its emoticons under "all".
    const bool objects = m_title == QLatin1String("object");
    const QString group = objects ? QStringLiteral("all") : QStringLiteral("FileInfo");
    if (!object.contains(QLatin1String("OnImageFilePath")) || !object.contains(QLatin1String("OffImageFilePath"))
        || (!objects && !object.contains(group)))
        return false;
    m_onImage = object.value(QLatin1String("OnImageFilePath")).toString();
    m_offImage = object.value(QLatin1String("OffImageFilePath")).toString();
    readGroup(object, group, items);
    return true;
}

void EmoticonCategory::readGroup(const QJsonObject& object, const QString& name,
                                 std::map<QString, EmoticonItem>& items)
{
    auto group = std::make_unique<EmoticonGroup>();
    group->name = name;
    const QJsonArray list = object.value(name).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject e = value.toObject();
        auto text = [&e](const char* member) { return e.value(QLatin1String(member)).toString(); };
        const EmoticonItem item(text("trigger_text"), text("full_text"), text("type") == QLatin1String("animated"),
                                text("path_thumbnail"), text("path_origin"));
        group->items.push_back(item);
        const auto [at, inserted] = items.emplace(item.fullText(), item);
        if (!inserted)
            at->second.takeOver(item);
    }
    m_groups[name] = std::move(group);
}
