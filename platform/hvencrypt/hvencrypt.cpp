#include "hvencrypt.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

#include <dlfcn.h>

namespace {

// OpenSSL's libcrypto is opened when the first text is sealed or opened, not linked: a program
// that links this library then starts without loading it (a few MB, and its relocations, before
// main). The functions come from the library the headers describe (its soname is that of
// OpenSSL 3, whose interface does not change within the version).
struct Crypto
{
    decltype(&EVP_CIPHER_CTX_new) cipherContextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipherContextFree = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) cipherContextCtrl = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&OPENSSL_cleanse) cleanse = nullptr;
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2 = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
    bool loaded = false;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Crypto load()
{
    Crypto c;
    // Kept open for the rest of the run: the functions are used from any thread at any time.
    void* const library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return c;
    c.loaded = resolve(library, "EVP_CIPHER_CTX_new", c.cipherContextNew)
               && resolve(library, "EVP_CIPHER_CTX_free", c.cipherContextFree)
               && resolve(library, "EVP_CIPHER_CTX_ctrl", c.cipherContextCtrl)
               && resolve(library, "EVP_CipherInit_ex", c.cipherInit)
               && resolve(library, "EVP_EncryptUpdate", c.encryptUpdate)
               && resolve(library, "EVP_EncryptFinal_ex", c.encryptFinal)
               && resolve(library, "EVP_DecryptUpdate", c.decryptUpdate)
               && resolve(library, "EVP_DecryptFinal_ex", c.decryptFinal)
               && resolve(library, "EVP_aes_256_gcm", c.aes256Gcm) && resolve(library, "EVP_sha256", c.sha256)
               && resolve(library, "OPENSSL_cleanse", c.cleanse)
               && resolve(library, "PKCS5_PBKDF2_HMAC", c.pbkdf2) && resolve(library, "RAND_bytes", c.randomBytes);
    return c;
}

// Null when libcrypto cannot be opened: nothing is then sealed or opened.
const Crypto* crypto()
{
    static const Crypto loaded = load();
    return loaded.loaded ? &loaded : nullptr;
}

constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext(const Crypto& c)
{
    return CipherContext(c.cipherContextNew(), c.cipherContextFree);
}

// Wipes the derived key when it goes out of scope.
struct KeyGuard
{
    explicit KeyGuard(const Crypto& crypto)
        : c(crypto)
    {
    }
    ~KeyGuard() { c.cleanse(key.data(), key.size()); }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;

    const Crypto& c;
    Key key{};
};

bool deriveKey(const Crypto& c, const std::string& keyText, const unsigned char* salt, Key& key)
{
    return c.pbkdf2(keyText.data(), int(keyText.size()), salt, kSaltSize, kHvEncryptIterations, c.sha256(), kKeySize,
                    key.data())
           == 1;
}

bool startCipher(const Crypto& c, EVP_CIPHER_CTX* context, bool encrypt, const Key& key, const unsigned char* nonce)
{
    return c.cipherInit(context, c.aes256Gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1
           && c.cipherContextCtrl(context, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
           && c.cipherInit(context, nullptr, nullptr, key.data(), nonce, encrypt ? 1 : 0) == 1;
}

unsigned char* bytes(QByteArray& array, int offset = 0)
{
    return reinterpret_cast<unsigned char*>(array.data()) + offset;
}

} // namespace

std::string EncryptAES(const std::string& plain, const std::string& keyText)
{
    const Crypto* const c = crypto();
    if (!c || plain.size() > size_t(64 * 1024 * 1024))
        return {};
    const int length = int(plain.size());
    QByteArray message(kSaltSize + kNonceSize + length + kTagSize, '\0');
    unsigned char* salt = bytes(message);
    unsigned char* nonce = bytes(message, kSaltSize);
    unsigned char* cipher = bytes(message, kSaltSize + kNonceSize);
    unsigned char* tag = bytes(message, kSaltSize + kNonceSize + length);
    if (c->randomBytes(salt, kSaltSize + kNonceSize) != 1)
        return {};

    KeyGuard guard(*c);
    const CipherContext context = newContext(*c);
    int written = 0;
    int finalWritten = 0;
    if (!context || !deriveKey(*c, keyText, salt, guard.key) || !startCipher(*c, context.get(), true, guard.key, nonce)
        || c->encryptUpdate(context.get(), cipher, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                            length)
               != 1
        || c->encryptFinal(context.get(), cipher + written, &finalWritten) != 1 || written + finalWritten != length
        || c->cipherContextCtrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        return {};
    return message.toBase64().toStdString();
}

bool DecryptAES(const std::string& cipherText, const std::string& keyText, std::string& plain)
{
    const Crypto* const c = crypto();
    if (!c)
        return false;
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

    KeyGuard guard(*c);
    const CipherContext context = newContext(*c);
    std::string opened(size_t(length), '\0');
    int written = 0;
    int finalWritten = 0;
    const bool ok = context && deriveKey(*c, keyText, salt, guard.key)
                    && startCipher(*c, context.get(), false, guard.key, nonce)
                    && c->decryptUpdate(context.get(), reinterpret_cast<unsigned char*>(opened.data()), &written,
                                        cipher, length)
                           == 1
                    && c->cipherContextCtrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1
                    && c->decryptFinal(context.get(), reinterpret_cast<unsigned char*>(opened.data()) + written,
                                       &finalWritten)
                           == 1
                    && written + finalWritten == length;
    if (!ok) {
        c->cleanse(opened.data(), opened.size());
        return false;
    }
    plain.swap(opened);
    return true;
}
