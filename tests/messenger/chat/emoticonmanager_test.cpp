// The emoticon catalogue: the shipped files, the reading rules and the token splits.
#include "chatpack.h"

#include "messenger/chat/emoticonmanager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class EmoticonCatalogueTest : public quarn::test::ChatPackSuite
{
};

int distinctCount(const EmoticonManager& m)
{
    QSet<QString> seen;
    for (const auto& [key, category] : m.categories(EmoticonManager::Normal))
        for (const auto& [name, group] : category->groups())
            for (const EmoticonItem& item : group->items)
                seen.insert(item.fullText());
    return seen.size();
}

TEST_F(EmoticonCatalogueTest, ShippedCataloguesInBothLanguages)
{
    struct Case { QString language; QString trigger; int category3; };
    const Case cases[] = {{"en", "<Blob1>", 10}, {"ko", "<방울1>", 9}, {"", "<방울1>", 9}, {"fr", "<방울1>", 9}, {"EN", "<방울1>", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        EmoticonManager m(c.language);
        ASSERT_EQ(m.categories(EmoticonManager::Normal).size(), 7u);
        EXPECT_EQ(m.categories(EmoticonManager::Reward).size(), 4u);
        EXPECT_EQ(distinctCount(m), 81);
        EXPECT_EQ(m.categories(EmoticonManager::Normal).at("category3")->groups().at("FileInfo")->items.size(),
                  size_t(c.category3));
        const EmoticonItem item = m.findByFullText("<Blob1>");
        EXPECT_EQ(item.triggerText(), c.trigger);
        EXPECT_EQ(item.originImage().size(), QSize(100, 100));
        EXPECT_EQ(QImage(item.thumbnailResourcePath()).size(), QSize(50, 50));
        EXPECT_TRUE(m.findByTriggerText(c.trigger).fullText() == "<Blob1>");
        // Reward categories list their emoticons under other members: titles only.
        for (const auto& [key, category] : m.categories(EmoticonManager::Reward))
            EXPECT_TRUE(category->groups().empty()) << key.toStdString();
    }
}

TEST_F(EmoticonCatalogueTest, SplitsCutAtKnownTokensAndStopAtTheFirstUnknown)
{
    EmoticonManager m("en");
    struct Case { QString text; QStringList pieces; int count; };
    const Case cases[] = {
        {"", {""}, 0},
        {"hi <Blob1>", {"hi ", "<Blob1>", ""}, 1},
        {"<Blob1>x<Cat2>", {"<Blob1>", "x", "<Cat2>", ""}, 2},
        {"a <nope> <Blob1>", {"a <nope> <Blob1>"}, 0},
        {"<Blob1><방울1><Cat2>", {"<Blob1>", "<방울1><Cat2>"}, 1},
        {"<Blob1", {"<Blob1"}, 0},
        {"< <Blob1> b", {"< <Blob1> b"}, 0},
        {"<blob1>", {"<blob1>"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(m.splitByFullText(c.text), c.pieces);
        EXPECT_EQ(m.tokenCount(), c.count);
    }
    EmoticonManager ko("ko");
    EXPECT_EQ(ko.splitByTriggerText("a<방울2>"), QStringList({"a", "<방울2>", ""}));
    EXPECT_EQ(ko.splitByTriggerText("a<Blob2>"), QStringList({"a<Blob2>"}));
    EXPECT_EQ(ko.splitByFullText("a<Blob2>"), QStringList({"a", "<Blob2>", ""}));
    EXPECT_TRUE(ko.findByTriggerText("<Blob2>").isEmpty());
    EXPECT_TRUE(ko.findByFullText("<방울2>").isEmpty());
}

class CatalogueFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray& json)
    {
        const QString path = dir.filePath(QString("c%1.json").arg(++n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
    QTemporaryDir dir;
    int n = 0;
};

QByteArray category(const QString& title, const QString& items, const char* member = "FileInfo")
{
    return QString(R"({"title":"%1","OnImageFilePath":"on","OffImageFilePath":"off","%3":[%2]})")
        .arg(title, items, member).toUtf8();
}

QString item(const QString& trigger, const QString& full)
{
    return QString(R"({"trigger_text":"%1","full_text":"%2","path_thumbnail":"t","path_origin":"o","type":"static"})")
        .arg(trigger, full);
}

TEST_F(CatalogueFileTest, ReadingRules)
{
    EmoticonManager m("en", false);
    m.readCatalogueFile(write(R"({"emoticons":{"category1":)" + category("A", item("<a1>", "<A1>")) +
                              R"(,"category3":)" + category("C", item("<c1>", "<C1>")) + "}}"),
                        EmoticonManager::Reward);
    // Two members: only the numbers 1 and 2 are tried.
    ASSERT_EQ(m.categories(EmoticonManager::Reward).size(), 1u);
    EXPECT_TRUE(m.hasFullText("<A1>"));
    EXPECT_FALSE(m.hasFullText("<C1>"));

    QByteArray many = R"({"emoticons":{)";
    for (int i = 1; i <= 11; ++i)
        many += QString(R"("category%1":)").arg(i).toUtf8() + category(QString::number(i), "") + (i < 11 ? "," : "}}");
    EmoticonManager ordered("en", false);
    ordered.readCatalogueFile(write(many), EmoticonManager::Normal);
    QStringList keys;
    for (const auto& [key, c] : ordered.categories(EmoticonManager::Normal))
        keys << key;
    EXPECT_EQ(keys.mid(0, 4), QStringList({"category1", "category10", "category11", "category2"}));

    EmoticonManager forms("en", false);
    forms.readCatalogueFile(
        write(R"({"emoticons":{"category1":)" + category("object", item("<o>", "<O>"), "all") + R"(,"category2":)" +
              category("Object", item("<p>", "<P>"), "all") + R"(,"category3":{"title":"T","FileInfo":[]})" +
              R"(,"category4":)" + category("D", item("<d1>", "<D>") + "," + item("<d2>", "<D>")) + "}}"),
        EmoticonManager::Normal);
    const auto& cats = forms.categories(EmoticonManager::Normal);
    ASSERT_EQ(cats.size(), 4u);
    EXPECT_TRUE(forms.hasFullText("<O>"));
    EXPECT_FALSE(forms.hasFullText("<P>"));  // "Object" is an ordinary title and has no FileInfo
    EXPECT_TRUE(cats.at("category2")->groups().empty());
    EXPECT_EQ(cats.at("category3")->title(), "T");
    EXPECT_TRUE(cats.at("category3")->groups().empty());
    EXPECT_EQ(cats.at("category4")->groups().at("FileInfo")->items.size(), 2u);
    EXPECT_EQ(forms.findByFullText("<D>").triggerText(), "<d2>");

    EmoticonManager broken("en", false);
    broken.readCatalogueFile(write("not json"), EmoticonManager::Normal);
    broken.readCatalogueFile(write(R"({"other":{}})"), EmoticonManager::Normal);
    broken.readCatalogueFile(dir.filePath("missing.json"), EmoticonManager::Normal);
    broken.readCatalogueFile(QString(), EmoticonManager::Normal);
    EXPECT_TRUE(broken.categories(EmoticonManager::Normal).empty());
}

} // namespace
