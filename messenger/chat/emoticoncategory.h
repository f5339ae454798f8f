#pragma once

#include "emoticonitem.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class EmoticonItem;

// The emoticons one category lists, in file order (a repeated one appears twice).
struct EmoticonGroup
{
    QString name;
    std::vector<EmoticonItem> items;
};

// One tab of the emoticon picker, read from a "categoryN" member of a catalogue file.
class EmoticonCategory
{
public:
    explicit EmoticonCategory(const QString& key);
    virtual ~EmoticonCategory();

    // Reads title, tab pictures and the group; a category lacking a member its form requires
    // keeps what was read so far and no group. Every item read also goes into items.
    bool read(const QJsonObject& object, std::map<QString, EmoticonItem>& items);

    const QString& key() const { return m_key; }
    const QString& title() const { return m_title; }
    const QString& onImage() const { return m_onImage; }
    const QString& offImage() const { return m_offImage; }
    const std::map<QString, std::unique_ptr<EmoticonGroup>>& groups() const { return m_groups; }

private:
    void readGroup(const QJsonObject& object, const QString& name, std::map<QString, EmoticonItem>& items);

    std::map<QString, std::unique_ptr<EmoticonGroup>> m_groups;
    QString m_title;
    QString m_key;
    QString m_onImage;
    QString m_offImage;
};
