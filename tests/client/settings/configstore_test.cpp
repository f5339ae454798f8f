#include "client/settings/configstore.h"

#include "tempenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject readObject(const QString& path)
{
    return QJsonDocument::fromJson(readAll(path)).object();
}

class ConfigStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recording section's folder is in the user's Documents: keep it in here.
        env.setEnv("HOME", env.root().toLocal8Bit());
        QDir().mkpath(data());
    }

    QString data() const { return env.programDir(); }
    QString mainFile() const { return data() + "/zuconf.json"; }
    QString overlayFile() const { return data() + "/overlay/zuconf_overlay.json"; }

    quarn::test::TempEnv env;
};

// A store without a data folder (the program's folder is not known) reads nothing and writes
// nothing: not beside the test program, where Qt's idea of the program's folder points, nor in
// the current folder.
TEST_F(ConfigStoreTest, WithoutADataFolderNothingIsReadOrWritten)
{
    env.enterFolder(env.root() + "/elsewhere");
    env.writeFile("elsewhere/zuconf.json", R"({"general": {"lang": "en"}})");
    conf::ConfigStore store{QString()};
    ASSERT_TRUE(store.dataFolder().isEmpty()) << store.dataFolder().toStdString();
    EXPECT_TRUE(store.general()->listPath.isEmpty()) << "no game folder beside the current folder";
    EXPECT_TRUE(store.load(QString()));
    EXPECT_EQ(store.general()->lang, "ko") << "the current folder's file is not read";
    EXPECT_FALSE(store.save(true));
    EXPECT_EQ(QDir(env.root() + "/elsewhere").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"zuconf.json"});
}

TEST_F(ConfigStoreTest, ANewStoreHoldsTheDefaultsAndReadsNoFile)
{
    env.writeFile("program/zuconf.json", R"({"general": {"lang": "en"}})");
    conf::ConfigStore store(data());
    EXPECT_EQ(store.general()->lang, "ko");
    EXPECT_TRUE(store.general()->startup);
    EXPECT_EQ(store.general()->connectionType, 0);
    EXPECT_FALSE(store.general()->saveId);
    EXPECT_FALSE(store.general()->autologin);
    EXPECT_EQ(store.general()->listPath, QStringList{env.root()});
    EXPECT_FALSE(store.noti()->notiSound);
    EXPECT_TRUE(store.noti()->notiFriendRequest);
    EXPECT_TRUE(store.noti()->dontDisturbFullScreen);
    EXPECT_EQ(store.noti()->friendRequestFlickering, 0);
    EXPECT_EQ(store.messenger()->skin, -1);
    EXPECT_TRUE(store.messenger()->skinContent.isEmpty());
    EXPECT_TRUE(store.gamming()->useOverlay);
    EXPECT_EQ(store.gamming()->shortcutOverlay, "Shift+Tab");
    EXPECT_FALSE(store.gamming()->homepageUrl.isEmpty());
    EXPECT_EQ(store.record()->path, env.root() + "/Documents/QUARN");
    EXPECT_FALSE(QFileInfo::exists(store.record()->path)) << "a new store touches no disk";
    EXPECT_EQ(store.record()->shortcutPauseRecord, "Shift+F12");
    EXPECT_EQ(store.record()->quality, 1);
    EXPECT_EQ(store.record()->resolution, 2);
    EXPECT_EQ(store.folder(), data());
}

TEST_F(ConfigStoreTest, SavedValuesComeBackAndASecondSaveIsByteIdentical)
{
    {
        conf::ConfigStore store(data());
        store.general()->lang = "en";
        store.general()->saveId = true;
        store.general()->listPath = QStringList{data()};
        store.noti()->notiSound = true;
        store.noti()->notiGiftItem = false;
        store.messenger()->skin = 3;
        store.messenger()->skinContent.append({"Night", "night_main", "night_thumb"});
        store.gamming()->fpsCounter = 2;
        store.record()->path = "D:/captures";
        ASSERT_TRUE(store.save(true, data()));
    }
    const QByteArray firstMain = readAll(mainFile());
    const QByteArray firstOverlay = readAll(overlayFile());

    conf::ConfigStore store(data());
    ASSERT_TRUE(store.load(data()));
    EXPECT_EQ(store.general()->lang, "en");
    EXPECT_TRUE(store.general()->saveId);
    EXPECT_EQ(store.general()->listPath, QStringList{data()});
    EXPECT_TRUE(store.noti()->notiSound);
    EXPECT_FALSE(store.noti()->notiGiftItem);
    EXPECT_EQ(store.messenger()->skin, 3);
    ASSERT_EQ(store.messenger()->skinContent.size(), 1);
    EXPECT_EQ(store.messenger()->skinContent.first().skinNameThumb, "night_thumb");
    EXPECT_EQ(store.gamming()->fpsCounter, 2);
    EXPECT_EQ(store.record()->path, "D:/captures");

    ASSERT_TRUE(store.save(true, QString()));
    EXPECT_EQ(readAll(mainFile()), firstMain);
    EXPECT_EQ(readAll(overlayFile()), firstOverlay);
}

TEST_F(ConfigStoreTest, LoadingTheSameFilesAgainLeavesTheStoreAsOneLoadDoes)
{
    {
        conf::ConfigStore store(data());
        store.messenger()->skinContent.append({"Night", "night_main", "night_thumb"});
        ASSERT_TRUE(store.save(true, data()));
    }
    const QByteArray saved = readAll(mainFile());

    conf::ConfigStore store(data());
    ASSERT_TRUE(store.load(data()));
    ASSERT_TRUE(store.load(data()));
    EXPECT_EQ(store.messenger()->skinContent.size(), 1);
    ASSERT_TRUE(store.save(true, QString()));
    EXPECT_EQ(readAll(mainFile()), saved);
}

TEST_F(ConfigStoreTest, ASavedFileHoldsTheCompleteLayoutAndNoUserMember)
{
    conf::ConfigStore store(data());
    store.setUserAccount("someone", "sealed");
    ASSERT_TRUE(store.save(true, QString()));
    const QJsonObject main = readObject(mainFile());
    EXPECT_EQ(main.keys(), (QStringList{"general", "messenger", "notification"}));
    EXPECT_EQ(main.value("general").toObject().size(), 6);
    EXPECT_EQ(main.value("messenger").toObject().size(), 8);
    EXPECT_EQ(main.value("notification").toObject().size(), 16);
    const QJsonObject overlay = readObject(overlayFile());
    EXPECT_EQ(overlay.keys(), (QStringList{"gamming", "record"}));
    EXPECT_EQ(overlay.value("gamming").toObject().size(), 4);
    EXPECT_EQ(overlay.value("record").toObject().size(), 8);
    EXPECT_TRUE(QFileInfo(store.record()->path).isDir()) << "the overlay finds the recording folder it is told of";
    EXPECT_FALSE(readAll(mainFile()).contains("sealed"));
    EXPECT_TRUE(readAll(mainFile()).contains("\n    \"general\""));
}

TEST_F(ConfigStoreTest, ASaveWithoutTheOverlayLeavesItsFileAlone)
{
    conf::ConfigStore store(data());
    ASSERT_TRUE(store.save(true, QString()));
    const QByteArray before = readAll(overlayFile());
    store.gamming()->useOverlay = false;
    ASSERT_TRUE(store.save(false, QString()));
    EXPECT_EQ(readAll(overlayFile()), before);

    QFile::remove(overlayFile());
    EXPECT_FALSE(store.loadOverlay());
    EXPECT_FALSE(store.gamming()->useOverlay) << "no file changes nothing";
}

TEST_F(ConfigStoreTest, DamagedFilesKeepTheDefaultsAndStayUntilTheNextSave)
{
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"a file cut short", R"({"general": {"lang": "en", "saveId": tr)"},
        {"a file that is no JSON", "\x00\x01 garbage \xff"},
        {"a top level that is an array", R"([{"general": {"lang": "en"}}])"},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        env.writeFile("program/zuconf.json", c.text);
        env.writeFile("program/overlay/zuconf_overlay.json", c.text);
        conf::ConfigStore store(data());
        EXPECT_TRUE(store.load(data())) << c.name;
        EXPECT_EQ(store.general()->lang, "ko") << c.name;
        EXPECT_FALSE(store.general()->saveId) << c.name;
        EXPECT_TRUE(store.gamming()->useOverlay) << c.name;
        EXPECT_EQ(readAll(mainFile()), c.text) << c.name << " (loading never rewrites the file)";

        ASSERT_TRUE(store.save(true, QString())) << c.name;
        EXPECT_EQ(readObject(mainFile()).value("general").toObject().value("lang").toString(), "ko") << c.name;
    }
}

TEST_F(ConfigStoreTest, MembersAreReadByTheSectionRules)
{
    QDir().mkpath(env.root() + "/games");
    const QJsonObject main{
        {"general", QJsonObject{{"saveId", "true"},
                                {"connectionType", "1"},
                                {"startup", false},
                                {"listPath", QJsonArray{env.root() + "/games", env.root() + "/gone"}}}},
        {"notification", QJsonObject{{"notiLike", false}, {"friendRequestFlickering", 2}}},
        {"messenger", QJsonObject{{"skinContent", QJsonArray{QJsonObject{{"title", "a"}, {"skinNameMain", "b"}},
                                                            QJsonObject{{"title", "c"}, {"skinNameMain", "d"},
                                                                        {"skinNameThumb", "e"}}}}}},
        {"user", QJsonObject{{"id", "from-json"}}},
    };
    const QJsonObject overlay{
        {"gamming", QJsonObject{{"homepageUrl", ""}}},
        {"record", QJsonObject{{"path", "C:\\Users\\me\\Videos"}}},
    };
    env.writeFile("program/zuconf.json", QJsonDocument(main).toJson());
    env.writeFile("program/overlay/zuconf_overlay.json", QJsonDocument(overlay).toJson());

    conf::ConfigStore store(data());
    store.load(data());
    EXPECT_FALSE(store.general()->saveId) << "a boolean stored as text reads as false";
    EXPECT_EQ(store.general()->connectionType, 0) << "a number stored as text reads as 0";
    EXPECT_FALSE(store.general()->startup);
    EXPECT_EQ(store.general()->listPath, QStringList{env.root() + "/games"}) << "missing folders are dropped";
    EXPECT_FALSE(store.noti()->notiLike);
    EXPECT_TRUE(store.noti()->notiComment) << "an absent member keeps its value";
    EXPECT_EQ(store.noti()->friendRequestFlickering, 2);
    ASSERT_EQ(store.messenger()->skinContent.size(), 1) << "a skin without its thumbnail is dropped";
    EXPECT_EQ(store.messenger()->skinContent.first().title, "c");
    EXPECT_TRUE(store.user()->id.isEmpty()) << "the sign-in pair never comes from the JSON file";
    EXPECT_EQ(store.gamming()->homepageUrl, conf::ConfigGamming::defaultHomepageUrl());
    EXPECT_EQ(store.record()->path, "C:/Users/me/Videos");

    ASSERT_TRUE(store.save(true, QString()));
    EXPECT_EQ(readObject(overlayFile()).value("record").toObject().value("path").toString(), "C:/Users/me/Videos");
}

TEST_F(ConfigStoreTest, LibraryFoldersChangeOnlyForANonEmptyList)
{
    const QString kept = env.root();
    QDir().mkpath(env.root() + "/a");
    const struct
    {
        const char* name;
        QJsonValue listPath;
        QStringList expected;
    } cases[] = {
        {"one existing and one missing folder read as the existing one",
         QJsonArray{env.root() + "/a", env.root() + "/missing"}, {env.root() + "/a"}},
        {"only missing folders read as an empty list", QJsonArray{env.root() + "/missing"}, {}},
        {"an empty list keeps the default", QJsonArray{}, {kept}},
        {"a text instead of a list keeps the default", QJsonValue("/somewhere"), {kept}},
    };
    for (const auto& c : cases) {
        env.writeFile("program/zuconf.json",
                      QJsonDocument(QJsonObject{{"general", QJsonObject{{"listPath", c.listPath}}}}).toJson());
        conf::ConfigStore store(data());
        store.load(data());
        EXPECT_EQ(store.general()->listPath, c.expected) << c.name;
    }
}

TEST_F(ConfigStoreTest, TheSignInPairTravelsThroughTheCredentialFileOfTheDataFolder)
{
    QStringList reads;
    QStringList writes;
    conf::CredentialFile file;
    file.read = [&reads](const QString& path, QString* id, QString* credential) {
        reads << path;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> parts = f.readAll().split('\n');
        *id = QString::fromUtf8(parts.value(0));
        *credential = QString::fromUtf8(parts.value(1));
        return true;
    };
    file.write = [&writes](const QString& path, const QString& id, const QString& credential) {
        writes << path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write((id + "\n" + credential).toUtf8()) > 0;
    };

    const QString elsewhere = env.root() + "/elsewhere";
    QDir().mkpath(elsewhere);
    {
        conf::ConfigStore store(data());
        store.setCredentialFile(file);
        store.user()->id = "player";
        store.user()->credential = "machine-bound";
        ASSERT_TRUE(store.save(false, elsewhere));
    }
    EXPECT_EQ(writes, QStringList{data() + "/zu_log.dat"}) << "the pair lives in the data folder";
    EXPECT_TRUE(QFile::exists(elsewhere + "/zuconf.json"));

    conf::ConfigStore store(data());
    store.setCredentialFile(file);
    store.load(elsewhere);
    EXPECT_EQ(store.user()->id, "player");
    EXPECT_EQ(store.user()->credential, "machine-bound");
    EXPECT_EQ(reads, QStringList{data() + "/zu_log.dat"});

    store.setUserAccount("attempt", "secret");
    QString id, credential;
    store.getUserAccount(id, credential);
    EXPECT_EQ(id, "attempt");
    EXPECT_EQ(credential, "secret");
    EXPECT_EQ(store.user()->id, "player") << "the attempt stays apart from the saved pair";
}

TEST_F(ConfigStoreTest, AFileThatCannotBeWrittenIsReportedAndMemoryStays)
{
    env.writeFile("blocked", "a file where the folder should be");
    conf::ConfigStore store(data());
    store.general()->lang = "en";
    EXPECT_FALSE(store.save(true, env.root() + "/blocked"));
    EXPECT_EQ(store.general()->lang, "en");
}

} // namespace
