// The messenger's settings: what the client's "zuconf.json", the registry and the default file
// give, and the voice file it keeps itself.
#include "messenger/core/cregistry.h"
#include "messenger/core/qlocalconfig.h"
#include "messengertestenv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class QLocalConfigTest : public ::testing::Test
{
protected:
    MessengerOptions options()
    {
        MessengerOptions o;
        QLocalConfig::Instance()->getOptions(o);
        return o;
    }

    quarn::test::MessengerTestEnv env{false};
};

TEST_F(QLocalConfigTest, SourcesOfTheOptions)
{
    const struct
    {
        const char* name;
        QByteArray zuconf;   // empty: no file
        QByteArray registryLang;  // empty: no key
        QByteArray defaults;  // empty: no default file
        bool loadResult;
        std::string language;
        bool soundMessage;
        int flickering;
    } cases[] = {
        {"both sections", R"({"general": {"lang": "ko"}, "messenger": {"soundMessage": false, "messageFlickering": 2}})",
         "", "", true, "ko", false, 2},
        {"no general applies nothing", R"({"messenger": {"soundMessage": false}})", "", "", false, "", true, 0},
        {"general only", R"({"general": {"lang": "en"}})", "", "", false, "en", true, 0},
        {"not JSON applies nothing but reports true", "{not json", "", "", true, "", true, 0},
        {"no file: registry language and default file", "", "ja", R"({"soundMessage": false, "messageFlickering": 1})",
         false, "ja", false, 1},
        {"no file, key without the value: en", "", "-", "", false, "en", true, 0},
        {"nothing at all: start values", "", "", "", false, "", true, 0},
    };
    for (const auto& c : cases) {
        QLocalConfig::Destroy();
        QFile::remove(env.folder() + "/zuconf.json");
        QFile::remove(env.folder() + "/resource/skin/zuconf_messenger.json");
        QFile::remove(env.env().registryFile());
        if (!c.zuconf.isEmpty())
            env.writeFile("zuconf.json", c.zuconf);
        if (!c.defaults.isEmpty())
            env.writeFile("resource/skin/zuconf_messenger.json", c.defaults);
        if (!c.registryLang.isEmpty()) {
            CRegistry registry;
            ASSERT_TRUE(registry.createKey(HKEY_CURRENT_USER, QString("Software\\Halvorine\\Tirn7")));
            if (c.registryLang != "-") {
                ASSERT_TRUE(registry.setStringValue(QString("defaultLang"), QString(c.registryLang)));
            }
        }
        const MessengerOptions o = options();
        EXPECT_EQ(QLocalConfig::Instance()->load(), c.loadResult) << c.name;
        EXPECT_EQ(o.language, c.language) << c.name;
        EXPECT_EQ(o.soundMessage, c.soundMessage) << c.name;
        EXPECT_EQ(o.messageFlickering, c.flickering) << c.name;
    }
}

TEST_F(QLocalConfigTest, SkinListSkipsIncompleteEntriesAndRereadKeepsMissingKeys)
{
    env.writeFile("zuconf.json", R"({"general": {}, "messenger": {"notiOnline": false, "skin": 3, "skinContent": [
        {"title": "A", "skinNameMain": "a.png", "skinNameThumb": "a_t.png"},
        {"title": "B", "skinNameMain": "b.png"},
        {"title": "C", "skinNameMain": "c.png", "skinNameThumb": "c_t.png"}]}})");
    const MessengerModel* model = QLocalConfig::Instance()->model();
    ASSERT_EQ(model->skins.size(), 2u);
    EXPECT_EQ(model->skins.at(0).title, "A");
    EXPECT_EQ(model->skins.at(1).title, "C");
    EXPECT_EQ(model->skin, 3);

    env.writeFile("zuconf.json", R"({"general": {}, "messenger": {}})");
    QLocalConfig::Instance()->load();
    EXPECT_FALSE(model->notiOnline) << "a key missing from the new file keeps its value";
    EXPECT_EQ(model->skin, 0) << "except the skin";
}

TEST_F(QLocalConfigTest, VoiceFileRoundTrip)
{
    env.writeFile("data/messenger_config.json",
                  R"({"messenger_config": {"voice": {"audio_transmit_type": 5, "input_vol": 70, "ppt_key": "Ctrl"}}})");
    VoiceConfigInfo voice;
    QLocalConfig::Instance()->getVoiceConfig(voice);
    EXPECT_EQ(voice.transmitType, 1);
    EXPECT_EQ(voice.inputVolume, 70);
    EXPECT_EQ(voice.pttKey, "Ctrl");
    EXPECT_EQ(voice.outputVolume, 30) << "absent keys keep the start value";

    voice.outputVolume = 55;
    ASSERT_TRUE(QLocalConfig::Instance()->setVoiceConfig(voice, false));
    QFile file(env.folder() + "/data/messenger_config.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("55")) << "save false leaves the file";
    file.close();
    VoiceConfigInfo kept;
    QLocalConfig::Instance()->getVoiceConfig(kept);
    EXPECT_EQ(kept.outputVolume, 55);

    ASSERT_TRUE(QLocalConfig::Instance()->setVoiceConfig(voice, true));
    QLocalConfig::Destroy();
    VoiceConfigInfo reread;
    QLocalConfig::Instance()->getVoiceConfig(reread);
    EXPECT_EQ(reread.outputVolume, 55);
    EXPECT_EQ(reread.transmitType, 1) << "written back as 1";
    EXPECT_EQ(reread.pttKey, "Ctrl");
}

TEST_F(QLocalConfigTest, VoiceFileThatCannotBeWrittenIsReported)
{
    env.writeFile("data", "a file where the folder should be");
    VoiceConfigInfo voice;
    EXPECT_FALSE(QLocalConfig::Instance()->setVoiceConfig(voice, true));
}

} // namespace
