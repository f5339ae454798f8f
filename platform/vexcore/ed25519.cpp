#include "ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <memory>
#include <vector>

namespace VexCore {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using MdContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

constexpr size_t kSignatureSize = 64;

Bio readBio(const std::string& text)
{
    return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
}

std::string bioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

Key readKey(const std::string& pem, EVP_PKEY* (*read)(BIO*, EVP_PKEY**, pem_password_cb*, void*))
{
    Bio bio = readBio(pem);
    Key key(bio ? read(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (key && EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        key.reset();
    return key;
}

Key privateKey(const std::string& pem) { return readKey(pem, &PEM_read_bio_PrivateKey); }

Key publicKey(const std::string& pem) { return readKey(pem, &PEM_read_bio_PUBKEY); }

std::string publicPemOf(EVP_PKEY* key)
{
    Bio out(BIO_new(BIO_s_mem()), &BIO_free);
    if (!out || PEM_write_bio_PUBKEY(out.get(), key) != 1)
        return std::string();
    return bioText(out.get());
}

std::string base64(const unsigned char* data, size_t size)
{
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data, static_cast<int>(size));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

bool unbase64(const std::string& text, std::vector<unsigned char>& out)
{
    std::string clean;
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            clean += c;
    }
    if (clean.empty() || clean.size() % 4 != 0 || clean.size() > 1024)
        return false;
    out.assign(clean.size() / 4 * 3, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0)
        return false;
    // EVP_DecodeBlock counts the padding (at most two "=") as zero bytes.
    size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2 || static_cast<size_t>(n) < padding)
        return false;
    out.resize(static_cast<size_t>(n) - padding);
    return true;
}

} // namespace

bool Ed25519::generate(std::string& privatePem, std::string& publicPem)
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* made = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &made) != 1)
        return false;
    const Key key(made, &EVP_PKEY_free);
    Bio out(BIO_new(BIO_s_mem()), &BIO_free);
    if (!out || PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return false;
    privatePem = bioText(out.get());
    publicPem = publicPemOf(key.get());
    return !privatePem.empty() && !publicPem.empty();
}

std::string Ed25519::publicOf(const std::string& privatePem)
{
    const Key key = privateKey(privatePem);
    return key ? publicPemOf(key.get()) : std::string();
}

std::string Ed25519::sign(const std::string& privatePem, const std::string& data)
{
    const Key key = privateKey(privatePem);
    MdContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return std::string();
    unsigned char signature[kSignatureSize];
    size_t size = sizeof signature;
    if (EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size())
            != 1
        || size != kSignatureSize)
        return std::string();
    return base64(signature, size);
}

bool Ed25519::verify(const std::string& publicPem, const std::string& data, const std::string& signature)
{
    std::vector<unsigned char> raw;
    if (!unbase64(signature, raw) || raw.size() != kSignatureSize)
        return false;
    const Key key = publicKey(publicPem);
    MdContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), raw.data(), raw.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size())
           == 1;
}

std::string Ed25519::readPem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return text.str();
}

bool Ed25519::signFile(const std::string& privatePem, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    const std::string signature = sign(privatePem, content.str());
    if (signature.empty())
        return false;
    std::ofstream out(path + ".sig", std::ios::binary | std::ios::trunc);
    out << signature << "\n";
    out.flush();
    return static_cast<bool>(out);
}

} // namespace VexCore
