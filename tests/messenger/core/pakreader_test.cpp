// The resource pack beside the programs and the reader's refusals.
#include "messenger/core/cryptfiledevice.h"
#include "messenger/core/pakreader.h"
#include "messenger/core/ziparchive.h"
#include "messengertestenv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QByteArray kPassword = "$pardowinkelstrubox$";
const QByteArray kSalt = "^brontulax^";

class PakReaderTest : public ::testing::Test
{
protected:
    QString pack() const { return env.folder() + "/resource.pak"; }

    void seal(const QByteArray& plain, const QByteArray& password = kPassword)
    {
        QFile::remove(pack());
        CryptFileDevice device(pack(), password, kSalt);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        ASSERT_EQ(device.write(plain), plain.size());
    }

    static QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
    {
        ZipArchive zip;
        for (const auto& e : entries)
            zip.add(e.first, e.second);
        return zip.finish();
    }

    quarn::test::MessengerTestEnv env{false};
};

TEST_F(PakReaderTest, BuiltPackHoldsTheStyleFileInMemoryOnly)
{
    ASSERT_TRUE(QFile::copy(quarn::test::MessengerTestEnv::builtPack(), pack()));
    PakReader* reader = PakReader::Instance();
    ASSERT_EQ(reader->init(), PakReader::Ok);
    const QJsonDocument css = QJsonDocument::fromJson(reader->readFile("stylesheet/messengerCSS.json"));
    ASSERT_TRUE(css.isObject());
    EXPECT_TRUE(css.object().value("css").toObject().contains("qliswidget"));
    EXPECT_TRUE(reader->readFile("Stylesheet/messengerCSS.json").isEmpty()) << "paths are case-sensitive";
    EXPECT_FALSE(QDir(env.folder() + "/_tmpRs").exists());
    EXPECT_EQ(QDir(env.folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"resource.pak"});
}

TEST_F(PakReaderTest, EachFailureHasItsCodeAndLoadsNothing)
{
    const QByteArray good = zipOf({{"a.txt", "alpha"}});
    QByteArray damaged = zipOf({{"b.txt", QByteArray(300, 'b')}});
    damaged[40] = char(damaged[40] ^ 0x55);  // inside the deflated data of the only entry
    // The size field of the only entry's directory record, beyond any sane bound.
    const auto withSize = [](QByteArray zip, quint32 size) {
        const int central = zip.indexOf(QByteArray("PK\x01\x02", 4));
        qToLittleEndian(size, zip.data() + central + 24);
        return zip;
    };
    const QByteArray fourGiB = withSize(zipOf({{"c.txt", "gamma"}}), 0xFFFFFFFFu);
    const QByteArray twoGiB = withSize(zipOf({{"c.txt", "gamma"}}), 0x80000000u);
    const QByteArray tooGainful = withSize(zipOf({{"c.txt", "gamma"}}), 10 * 1024 * 1024);

    const struct
    {
        const char* name;
        std::function<void()> prepare;
        int code;
    } cases[] = {
        {"no pack", [this] { QFile::remove(pack()); }, PakReader::Missing},
        {"sealed with another password", [&] { seal(good, "another"); }, PakReader::NotOpened},
        {"a plain zip without the seal", [&] {
             QFile::remove(pack());
             QFile f(pack());
             f.open(QIODevice::WriteOnly);
             f.write(good);
         }, PakReader::NotOpened},
        {"sealed bytes that are no zip", [&] { seal(QByteArray(500, 'z')); }, PakReader::NotZip},
        {"entry climbing out", [&] { seal(zipOf({{"../evil.txt", "x"}})); }, PakReader::BadEntry},
        {"entry climbing out midway", [&] { seal(zipOf({{"a/../../evil.txt", "x"}})); }, PakReader::BadEntry},
        {"absolute entry", [&] { seal(zipOf({{"/etc/evil", "x"}})); }, PakReader::BadEntry},
        {"damaged entry data", [&] { seal(damaged); }, PakReader::BadData},
        {"an entry claiming 4 GiB", [&] { seal(fourGiB); }, PakReader::BadData},
        {"an entry claiming 2 GiB", [&] { seal(twoGiB); }, PakReader::BadData},
        {"an entry claiming more than deflate can give", [&] { seal(tooGainful); }, PakReader::BadData},
        {"a good pack", [&] { seal(good); }, PakReader::Ok},
    };
    for (const auto& c : cases) {
        c.prepare();
        EXPECT_EQ(PakReader::Instance()->init(), c.code) << c.name;
        EXPECT_EQ(PakReader::Instance()->isLoaded(), c.code == PakReader::Ok) << c.name;
        EXPECT_EQ(PakReader::Instance()->fileNames().isEmpty(), c.code != PakReader::Ok) << c.name;
    }
    EXPECT_EQ(PakReader::Instance()->readFile("a.txt"), QByteArray("alpha"));
    EXPECT_FALSE(QFile::exists(env.folder() + "/../evil.txt"));
}

TEST_F(PakReaderTest, SubfoldersKeepTheirPaths)
{
    seal(zipOf({{"stylesheet/messengerCSS.json", "{}"}, {"img/btn/a.png", "png"}, {"img/", ""}}));
    ASSERT_EQ(PakReader::Instance()->init(), PakReader::Ok);
    EXPECT_EQ(PakReader::Instance()->fileNames(), (QStringList{"img/btn/a.png", "stylesheet/messengerCSS.json"}));
}

} // namespace
