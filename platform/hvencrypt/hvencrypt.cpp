#include "hvencrypt.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace {

constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// Wipes the derived key when it goes out of scope.
struct KeyGuard
{
    Key key{};
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

bool deriveKey(const std::string& keyText, const unsigned char* salt, Key& key)
{
    return PKCS5_PBKDF2_HMAC(keyText.data(), int(keyText.size()), salt, kSaltSize, kHvEncryptIterations,
                             EVP_sha256(), kKeySize, key.data())
           == 1;
}

bool startCipher(EVP_CIPHER_CTX* context, bool encrypt, const Key& key, const unsigned char* nonce)
{
    return EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1
           && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
           && EVP_CipherInit_ex(context, nullptr, nullptr, key.data(), nonce, encrypt ? 1 : 0) == 1;
}

unsigned char* bytes(QByteArray& array, int offset = 0)
{
    return reinterpret_cast<unsigned char*>(array.data()) + offset;
}

} // namespace

std::string EncryptAES(const std::string& plain, const std::string& keyText)
{
    if (plain.size() > size_t(64 * 1024 * 1024))
        return {};
    const int length = int(plain.size());
    QByteArray message(kSaltSize + kNonceSize + length + kTagSize, '\0');
    unsigned char* salt = bytes(message);
    unsigned char* nonce = bytes(message, kSaltSize);
    unsigned char* cipher = bytes(message, kSaltSize + kNonceSize);
    unsigned char* tag = bytes(message, kSaltSize + kNonceSize + length);
    if (RAND_bytes(salt, kSaltSize + kNonceSize) != 1)
        return {};

    KeyGuard guard;
    const CipherContext context = newContext();
    int written = 0;
    int finalWritten = 0;
    if (!context || !deriveKey(keyText, salt, guard.key) || !startCipher(context.get(), true, guard.key, nonce)
        || EVP_EncryptUpdate(context.get(), cipher, &written,
                             reinterpret_cast<const unsigned char*>(plain.data()), length)
               != 1
        || EVP_EncryptFinal_ex(context.get(), cipher + written, &finalWritten) != 1
        || written + finalWritten != length
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        return {};
    return message.toBase64().toStdString();
}

bool DecryptAES(const std::string& cipherText, const std::string& keyText, std::string& plain)
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(cipherText),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    QByteArray message = decoded.decoded;
    const int length = message.size() - kSaltSize - kNonceSize - kTagSize;
    if (length < 0)
        return false;
    const unsigned char* salt = bytes(message);
    const unsigned char* nonce = bytes(message, kSaltSize);
    const unsigned char* cipher = bytes(message, kSaltSize + kNonceSize);
    unsigned char* tag = bytes(message, kSaltSize + kNonceSize + length);

    KeyGuard guard;
    const CipherContext context = newContext();
    std::string opened(size_t(length), '\0');
    int written = 0;
    int finalWritten = 0;
    const bool ok = context && deriveKey(keyText, salt, guard.key)
                    && startCipher(context.get(), false, guard.key, nonce)
                    && EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(opened.data()), &written,
                                         cipher, length)
                           == 1
                    && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1
                    && EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(opened.data()) + written,
                                           &finalWritten)
                           == 1
                    && written + finalWritten == length;
    if (!ok) {
        OPENSSL_cleanse(opened.data(), opened.size());
        return false;
    }
    plain.swap(opened);
    return true;
}
