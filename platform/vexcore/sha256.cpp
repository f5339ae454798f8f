#include "sha256.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <vector>

namespace VexCore {

struct Sha256::Impl
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Impl() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : d(std::make_unique<Impl>()) { reset(); }

Sha256::~Sha256() = default;

void Sha256::reset() { EVP_DigestInit_ex(d->ctx, EVP_sha256(), nullptr); }

void Sha256::update(const void* data, size_t size)
{
    if (size)
        EVP_DigestUpdate(d->ctx, data, size);
}

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(d->ctx, digest, &length);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string Sha256::ofFile(const std::string& path, int64_t* size)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return std::string();
    Sha256 hash;
    std::vector<char> buffer(1 << 20);
    int64_t total = 0;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        hash.update(buffer.data(), n);
        total += static_cast<int64_t>(n);
    }
    if (std::ferror(file.get()))
        return std::string();
    if (size)
        *size = total;
    return hash.hexDigest();
}

bool Sha256::sameHex(const std::string& a, const std::string& b)
{
    if (a.empty() || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace VexCore
