#include "updaterbed.h"

#include "updater/hvzu_auto.h"
#include "updater/updaterstartup.h"

#include "platform/os/instancelock.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(UpdaterStartup, LanguageComesFromTheClientSettings)
{
    const struct
    {
        const char* description;
        QByteArray settings; // empty: no file
        QString language;
    } rows[] = {
        {"no settings file", {}, "en"},
        {"a language chosen in the client", R"({"general": {"lang": "ko"}})", "ko"},
        {"general without a language", R"({"general": {}})", "en"},
        {"a file that is no JSON", "{general", "en"},
    };
    for (const auto& row : rows) {
        quarn::test::TempEnv env;
        if (!row.settings.isEmpty())
            env.writeFile("program/zuconf.json", row.settings);
        EXPECT_EQ(UpdaterStartup::settingsLanguage(env.programDir() + "/"), row.language) << row.description;
    }
    EXPECT_FALSE(UpdaterStartup::readConfig(nullptr, "x"));
}

TEST(UpdaterStartup, TheResourcePackCarriesTheUpdaterTranslations)
{
    ASSERT_TRUE(QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc", "/updatertest"));
    for (const char* language : {"en", "ko"}) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QString(":/updatertest/Language/hvzu_auto_%1.qm").arg(language))) << language;
        EXPECT_FALSE(translator.translate("hvzu_auto", "An error occurred while updating.").isEmpty()) << language;
    }
    EXPECT_TRUE(QFile::exists(":/updatertest/MainWindow/resource/main/btn_close_off.png"));
    QResource::unregisterResource(quarn::test::binDir() + "/hvzu.rcc", "/updatertest");
}

// With the client already running, the updater only brings it forward: no update, no window.
TEST(UpdaterStartup, GivesWayToARunningClient)
{
    updatertest::UpdaterBed bed;
    ASSERT_TRUE(bed.ready()) << bed.error().toStdString();
    const QString marker = bed.env.root() + "/client-started";
    QFile client(bed.folder() + "quarn");
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    client.write("#!/bin/sh\necho \"$#\" > '" + marker.toLocal8Bit() + "'\n");
    client.close();
    QFile::setPermissions(client.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(quarn::test::binDir() + "/hvzu_auto", bed.folder() + "hvzu_auto"));
    QFile::setPermissions(bed.folder() + "hvzu_auto", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bed.setRegistryValue("main_version", "1");

    InstanceLock running("hvzu_mutex_very_unique_name");
    ASSERT_EQ(running.acquire(), InstanceLock::Result::Acquired);
    QProcess updater;
    updater.start(bed.folder() + "hvzu_auto", {"hvzu://run/7"});
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_EQ(updater.exitCode(), 0);
    EXPECT_TRUE(updatertest::waitUntil([&] { return QFile::exists(marker); }, 10000));
    EXPECT_EQ(updatertest::contentOf(marker), "0\n") << "the client is started without arguments";
    EXPECT_TRUE(bed.platform->recorder().records("patch").isEmpty()) << "nothing is updated";
    EXPECT_TRUE(bed.holds(1));
}

TEST(UpdaterFinish, RemovesTheWorkingFoldersButNothingOutsideThem)
{
    quarn::test::TempEnv env;
    const QString root = env.root() + "/";
    env.writeFile("tirn7/a/b/file.txt", "x");
    QFile::setPermissions(root + "tirn7/a/b", QFile::ReadOwner | QFile::ExeOwner);
    env.writeFile("tmp/plain.txt", "x");
    env.writeFile("tmp/.hidden", "x");
    env.writeFile("outside/kept.txt", "x");
    ASSERT_TRUE(QFile::link(root + "outside", root + "tmp/link"));

    EXPECT_TRUE(hvzu_auto::removeFolder(root + "tirn7", true));
    EXPECT_FALSE(QFileInfo::exists(root + "tirn7")) << "a read-only tree goes too";
    EXPECT_TRUE(hvzu_auto::removeFolder(root + "tmp", true));
    EXPECT_FALSE(QFile::exists(root + "tmp/plain.txt"));
    EXPECT_TRUE(QFile::exists(root + "tmp/.hidden")) << "hidden files stay, and so does their folder";
    EXPECT_FALSE(QFileInfo(root + "tmp/link").isSymLink());
    EXPECT_TRUE(QFile::exists(root + "outside/kept.txt")) << "a link is removed, not followed";
    EXPECT_FALSE(hvzu_auto::removeFolder(root + "missing", true));
}
