#pragma once

#include "emoticoncategory.h"
#include "emoticonitem.h"

#include "messenger/core/csingleton.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// The process-wide emoticon catalogue, read once from the registered resources in the user's
// language. Messages carry emoticons as "<...>" tokens; splitting cuts a text at the tokens the
// catalogue knows. GUI thread only.
class EmoticonManager : public CSingleton<EmoticonManager>
{
public:
    enum Kind { Normal = 1, Reward = 2 };
    using CategoryMap = std::map<QString, std::unique_ptr<EmoticonCategory>>;

    // A catalogue in the given language ("en" reads the English files, anything else Korean);
    // without load it starts empty, for files read by readCatalogueFile.
    explicit EmoticonManager(const QString& language, bool load = true);
    ~EmoticonManager();

    const CategoryMap& categories(Kind kind) const;

    QStringList splitByTriggerText(const QString& text);
    QStringList splitByFullText(const QString& text);
    EmoticonItem findByTriggerText(const QString& text) const;
    EmoticonItem findByFullText(const QString& token) const;
    bool hasTriggerText(const QString& token) const;
    bool hasFullText(const QString& token) const;
    // Tokens the last split found; read it right after one's own split.
    int tokenCount() const { return m_tokenCount; }

    // Reads one catalogue file into the categories of the kind; a missing file, text that is
    // not JSON or a file without "emoticons" reads nothing.
    void readCatalogueFile(const QString& path, Kind kind);

    // The catalogue's name of the reader's language, taken from the messenger's options.
    static QString configuredLanguage();

private:
    friend class CSingleton<EmoticonManager>;
    EmoticonManager();

    template <typename Accepts>
    QStringList split(const QString& text, Accepts accepts);

    std::map<QString, EmoticonItem> m_items;
    CategoryMap m_normal;
    CategoryMap m_reward;
    int m_tokenCount = 0;
};
