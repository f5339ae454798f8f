#include "emoticonmanager.h"

#include "messenger/core/messengermodel.h"
#include "messenger/core/qlocalconfig.h"
#include "platform/os/jsontext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

EmoticonManager::EmoticonManager() : EmoticonManager(configuredLanguage()) {}

EmoticonManager::EmoticonManager(const QString& language, bool load)
{
    if (!load)
        return;
    const bool english = language == QLatin1String("en");
    const QString prefix = EmoticonItem::resourcePrefix();
    readCatalogueFile(prefix + (english ? "normal_en.json" : "normal_ko.json"), Normal);
    readCatalogueFile(prefix + (english ? "reward_en.json" : "reward_ko.json"), Reward);
    m_tokenCount = 0;
}

EmoticonManager::~EmoticonManager() = default;

QString EmoticonManager::configuredLanguage()
{
    GeneralConfigInfo options;
    options.language = "ko";
    QLocalConfig::Instance()->getOptions(options);
    return QString::fromStdString(options.language);
}

const EmoticonManager::CategoryMap& EmoticonManager::categories(Kind kind) const
{
    return kind == Reward ? m_reward : m_normal;
}

void EmoticonManager::readCatalogueFile(const QString& path, Kind kind)
{
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QJsonObject top = JsonText::read(file.readAll()).object();
    if (!top.contains(QLatin1String("emoticons")))
        return;
    const QJsonObject emoticons = top.value(QLatin1String("emoticons")).toObject();
    CategoryMap& map = kind == Reward ? m_reward : m_normal;
    // Categories are numbered from 1; only as many numbers are tried as there are members.
    for (int i = 1; i <= emoticons.size(); ++i) {
        const QString key = QStringLiteral("category%1").arg(i);
        if (!emoticons.contains(key))
            continue;
        auto category = std::make_unique<EmoticonCategory>(key);
        category->read(emoticons.value(key).toObject(), m_items);
        map[key] = std::move(category);
    }
}

template <typename Accepts>
QStringList EmoticonManager::split(const QString& text, Accepts accepts)
{
    // Positions into the one text: a message of thousands of tokens is read once, not copied
    // again after each of them.
    QStringList pieces;
    int count = 0;
    int at = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('<'), at);
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open);
        const QString token = close < 0 ? QString() : text.mid(open, close - open + 1);
        // The scan ends at the first bracket group that is no known token.
        if (token.isEmpty() || !accepts(token))
            break;
        if (open > at)
            pieces << text.mid(at, open - at);
        pieces << token;
        at = close + 1;
        ++count;
    }
    pieces << text.mid(at);
    m_tokenCount = count;
    return pieces;
}

QStringList EmoticonManager::splitByTriggerText(const QString& text)
{
    return split(text, [this](const QString& t) { return hasTriggerText(t); });
}

QStringList EmoticonManager::splitByFullText(const QString& text)
{
    return split(text, [this](const QString& t) { return hasFullText(t); });
}

EmoticonItem EmoticonManager::findByTriggerText(const QString& text) const
{
    for (const auto& [full, item] : m_items) {
        if (item.triggerText() == text)
            return item;
    }
    return {};
}

EmoticonItem EmoticonManager::findByFullText(const QString& token) const
{
    const auto at = m_items.find(token);
    return at == m_items.end() ? EmoticonItem() : at->second;
}

bool EmoticonManager::hasTriggerText(const QString& token) const { return !findByTriggerText(token).isEmpty(); }

bool EmoticonManager::hasFullText(const QString& token) const { return m_items.count(token) > 0; }
