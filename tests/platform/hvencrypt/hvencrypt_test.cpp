#include "platform/hvencrypt/hvencrypt.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

namespace {

const std::string kKey = "settings key text";

struct Text
{
    const char* what;
    std::string plain;
};

TEST(HvEncrypt, TextsComeBackWhole)
{
    const Text rows[] = {
        {"an empty text", ""},
        {"one byte", "x"},
        {"a block-sized text", std::string(16, 'b')},
        {"UTF-8 with a NUL inside", std::string("h\xC3\xA9llo \xED\x95\x9C\xEA\xB8\x80\0tail", 17)},
        {"a large text", std::string(1 << 20, 'L')},
    };
    for (const Text& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string sealed = EncryptAES(row.plain, kKey);
        ASSERT_FALSE(sealed.empty());
        EXPECT_EQ(sealed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        std::string opened = "previous";
        ASSERT_TRUE(DecryptAES(sealed, kKey, opened));
        EXPECT_EQ(opened, row.plain);
    }
}

TEST(HvEncrypt, TwoEncryptionsOfOneTextDiffer)
{
    const std::string first = EncryptAES("same text", kKey);
    const std::string second = EncryptAES("same text", kKey);
    EXPECT_NE(first, second);
    const QByteArray a = QByteArray::fromBase64(QByteArray::fromStdString(first));
    const QByteArray b = QByteArray::fromBase64(QByteArray::fromStdString(second));
    EXPECT_NE(a.left(16), b.left(16)) << "salt";
    EXPECT_NE(a.mid(16, 12), b.mid(16, 12)) << "nonce";
}

struct Damage
{
    const char* what;
    std::string cipherText;
    std::string key;
};

// Each row must fail without touching the output.
TEST(HvEncrypt, DamagedOrWronglyKeyedTextsAreRefused)
{
    const std::string sealed = EncryptAES("account record", kKey);
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(sealed));
    const auto encode = [](const QByteArray& bytes) { return bytes.toBase64().toStdString(); };
    const Damage rows[] = {
        {"a wrong key", sealed, "settings key texT"},
        {"an empty key", sealed, ""},
        {"the last byte cut off", encode(raw.chopped(1)), kKey},
        {"only salt, nonce and tag", encode(raw.left(16 + 12) + raw.right(16)), kKey},
        {"shorter than a header", encode(raw.left(20)), kKey},
        {"nothing", "", kKey},
        {"not Base64", "%%%%" + sealed, kKey},
        {"an extra byte", encode(raw + 'x'), kKey},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.what);
        std::string out = "unchanged";
        EXPECT_FALSE(DecryptAES(row.cipherText, row.key, out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST(HvEncrypt, FlippingAnyByteIsDetected)
{
    const std::string sealed = EncryptAES("abc", kKey);
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(sealed));
    for (int at = 0; at < raw.size(); ++at) {
        QByteArray damaged = raw;
        damaged[at] = char(damaged[at] ^ 0x01);
        std::string out = "unchanged";
        EXPECT_FALSE(DecryptAES(damaged.toBase64().toStdString(), kKey, out)) << "byte " << at;
        EXPECT_EQ(out, "unchanged");
    }
}

} // namespace
