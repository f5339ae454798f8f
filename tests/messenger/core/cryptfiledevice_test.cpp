// The sealed file format of the messenger and the JSON files kept in it.
#include "messenger/core/cjson.h"
#include "messenger/core/cryptfiledevice.h"
#include "messenger/core/messengersettings.h"
#include "messengertestenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QByteArray kPassword = "$pardowinkelstrubox$";
const QByteArray kSalt = "^brontulax^";

class CryptFileDeviceTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return env.folder() + "/" + name; }

    void writeSealed(const QString& file, const QByteArray& plain, const QByteArray& password = kPassword,
                     const QByteArray& salt = kSalt)
    {
        CryptFileDevice device(file, password, salt);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(device.write(plain), plain.size());
        device.close();
    }

    QByteArray readSealed(const QString& file, const QByteArray& password = kPassword, const QByteArray& salt = kSalt)
    {
        CryptFileDevice device(file, password, salt);
        if (!device.open(QIODevice::ReadOnly))
            return "<not opened>";
        return device.readAll();
    }

    static QByteArray fileBytes(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    quarn::test::MessengerTestEnv env{false};
};

TEST_F(CryptFileDeviceTest, ThreeBytesMakeHeaderPlusThreeAndReadBack)
{
    CryptFileDevice device(path("a.bin"), kPassword, kSalt);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_TRUE(device.isEncrypted());
    EXPECT_EQ(device.write("abc"), 3);
    EXPECT_EQ(device.size(), 3);
    device.close();
    EXPECT_EQ(device.size(), 131);
    const QByteArray raw = fileBytes(path("a.bin"));
    ASSERT_EQ(raw.size(), 131);
    EXPECT_NE(raw.mid(128), QByteArray("abc"));
    EXPECT_EQ(readSealed(path("a.bin")), QByteArray("abc"));
}

// The header and the cipher must match files that earlier releases wrote: Keccak-256 digests
// (not FIPS SHA3), AES-256 in counter mode with the key and IV of EVP_BytesToKey(SHA-256, 5
// rounds, first 8 salt bytes) and a counter of IV bytes 0..7 followed by the block number.
TEST_F(CryptFileDeviceTest, FileMatchesTheFormatByteForByte)
{
    const QByteArray plain = QByteArray("0123456789abcdefghijklmnopqrstuvwxyz!").repeated(3);
    writeSealed(path("f.bin"), plain);
    const QByteArray raw = fileBytes(path("f.bin"));
    ASSERT_EQ(raw.size(), 128 + plain.size());

    EXPECT_EQ(quint8(raw[0]), 0xCD);
    EXPECT_EQ(quint8(raw[1]), 0x01);
    EXPECT_EQ(raw.mid(2, 8), QByteArray::fromHex("0200000005000000"));
    EXPECT_EQ(raw.mid(10, 32), QCryptographicHash::hash(kPassword, QCryptographicHash::Keccak_256));
    EXPECT_EQ(raw.mid(42, 32), QCryptographicHash::hash(kSalt.left(8), QCryptographicHash::Keccak_256));
    EXPECT_EQ(QCryptographicHash::hash("", QCryptographicHash::Keccak_256).toHex(),
              "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
    EXPECT_EQ(raw.mid(74, 54), QByteArray(54, char(0xCD)));

    unsigned char key[32], iv[16];
    ASSERT_EQ(EVP_BytesToKey(EVP_aes_256_ctr(), EVP_sha256(), reinterpret_cast<const unsigned char*>(kSalt.constData()),
                             reinterpret_cast<const unsigned char*>(kPassword.constData()), kPassword.size(), 5, key, iv),
              32);
    unsigned char counter[16] = {};
    std::copy(iv, iv + 8, counter);  // the second half of the IV is never used
    QByteArray expected(plain.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int produced = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, key, counter);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(expected.data()), &produced,
                      reinterpret_cast<const unsigned char*>(plain.constData()), plain.size());
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_EQ(raw.mid(128), expected);
}

TEST_F(CryptFileDeviceTest, ReadsAndWritesAtAnyPosition)
{
    QByteArray plain;
    for (int i = 0; i < 40; ++i)
        plain.append(char('A' + i % 26));
    writeSealed(path("p.bin"), plain);
    {
        CryptFileDevice device(path("p.bin"), kPassword, kSalt);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ASSERT_TRUE(device.seek(21));
        EXPECT_EQ(device.read(5), plain.mid(21, 5));
        ASSERT_TRUE(device.seek(3));
        EXPECT_EQ(device.read(2), plain.mid(3, 2));
    }
    {
        CryptFileDevice device(path("p.bin"), kPassword, kSalt);
        ASSERT_TRUE(device.open(QIODevice::ReadWrite));
        ASSERT_TRUE(device.seek(21));
        EXPECT_EQ(device.write("xyz"), 3);
    }
    QByteArray changed = plain;
    changed.replace(21, 3, "xyz");
    EXPECT_EQ(readSealed(path("p.bin")), changed);

    {
        CryptFileDevice device(path("p.bin"), kPassword, kSalt);
        ASSERT_TRUE(device.open(QIODevice::Append));
        EXPECT_EQ(device.write("END"), 3);
    }
    EXPECT_EQ(readSealed(path("p.bin")), changed + "END");
}

TEST_F(CryptFileDeviceTest, OpeningChecksPasswordSaltAndHeader)
{
    writeSealed(path("k.bin"), "secret-free text");
    const struct
    {
        const char* name;
        QByteArray password;
        QByteArray salt;
        bool opens;
    } cases[] = {
        {"same pair", kPassword, kSalt, true},
        {"longer salt with the same first 8 bytes", kPassword, kSalt + "tail", true},
        {"other password", "other", kSalt, false},
        {"other salt", kPassword, "^xxxxxxxx^", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readSealed(path("k.bin"), c.password, c.salt) == "secret-free text", c.opens) << c.name;

    QFile shortFile(path("short.bin"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(60, char(0xCD)));
    shortFile.close();
    EXPECT_EQ(readSealed(path("short.bin")), "<not opened>") << "a file shorter than its header";
}

TEST_F(CryptFileDeviceTest, UnknownKeyLengthDoesNotOpen)
{
    CryptFileDevice device(path("n.bin"), kPassword, kSalt);
    device.setKeyLength(7);
    EXPECT_FALSE(device.open(QIODevice::WriteOnly));
    device.setKeyLength(0);
    EXPECT_TRUE(device.open(QIODevice::WriteOnly)) << "AES-128";
}

TEST_F(CryptFileDeviceTest, EmptyPasswordPassesBytesThrough)
{
    writeSealed(path("plain.bin"), "as is", QByteArray(), kSalt);
    EXPECT_EQ(fileBytes(path("plain.bin")), QByteArray("as is"));
}

class CJsonFile : public CJson
{
public:
    using CJson::document;
    void parseText(const QByteArray& text) { parse(text.constData(), text.size()); }
};

TEST_F(CryptFileDeviceTest, JsonFileRoundTripAndShorterSaveLeavesNoTrace)
{
    CJsonFile json;
    json.parseText(R"({"long": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})");
    ASSERT_TRUE(json.save(path("j.json")));
    json.parseText(R"({"a": 1})");
    ASSERT_TRUE(json.save(path("j.json")));

    CJsonFile again;
    ASSERT_TRUE(again.load(path("j.json")));
    EXPECT_EQ(again.document()->object(), QJsonObject({{"a", 1}}));
    EXPECT_TRUE(again.hasKey("a"));
    EXPECT_FALSE(again.hasKey("long"));
}

TEST_F(CryptFileDeviceTest, JsonFileSealedWithAnotherPairIsRemoved)
{
    writeSealed(path("foreign.json"), "{}", "another", "^another^");
    CJsonFile json;
    EXPECT_FALSE(json.load(path("foreign.json")));
    EXPECT_FALSE(QFile::exists(path("foreign.json")));
}

TEST_F(CryptFileDeviceTest, JsonPairComesFromTheSettings)
{
    env.setSettings("filePassword=deployment-pass\nfileSalt=^deploysalt^\n");
    EXPECT_EQ(MessengerSettings::filePassword(), QByteArray("deployment-pass"));
    CJsonFile json;
    json.parseText(R"({"k": 2})");
    ASSERT_TRUE(json.save(path("d.json")));
    EXPECT_EQ(QJsonDocument::fromJson(readSealed(path("d.json"), "deployment-pass", "^deploysalt^")).object(),
              QJsonObject({{"k", 2}}));
}

// The disk fills while a save is under way (a file size limit stands in for it): the save fails
// and the file keeps what it held, with nothing left beside it.
TEST_F(CryptFileDeviceTest, FullDiskIsAFailedSaveAndKeepsTheFile)
{
    CJsonFile json;
    json.parseText(R"({"a": 1})");
    ASSERT_TRUE(json.save(path("kept.json")));
    json.parseText("{\"big\": \"" + QByteArray(4096, 'x') + "\"}");

    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = json.save(path("kept.json"));
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(saved);
    CJsonFile again;
    ASSERT_TRUE(again.load(path("kept.json")));
    EXPECT_EQ(again.document()->object(), QJsonObject({{"a", 1}}));
    EXPECT_EQ(QDir(env.folder()).entryList(QDir::Files).filter("kept"), QStringList{"kept.json"});
}

} // namespace
