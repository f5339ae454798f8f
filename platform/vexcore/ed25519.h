#pragma once

#include <string>

namespace VexCore {

// Ed25519 signatures of the platform's update documents (through OpenSSL). Keys travel as PEM
// text (private: PKCS#8, public: SubjectPublicKeyInfo); a signature is 64 bytes, carried as
// one line of standard base64.
class Ed25519
{
public:
    // A new key pair; false when OpenSSL cannot make one.
    static bool generate(std::string& privatePem, std::string& publicPem);
    // The base64 signature of data; empty when the key is not an Ed25519 private key.
    static std::string sign(const std::string& privatePem, const std::string& data);
    // True only when signature (base64, surrounding white space ignored) is the signature of
    // data under the public key; any malformed input is simply not verified.
    static bool verify(const std::string& publicPem, const std::string& data, const std::string& signature);
    // Signs the file at path into path + ".sig" (the base64 line); false when either fails.
    static bool signFile(const std::string& privatePem, const std::string& path);
    // The private key in the PEM file at path; empty when it cannot be read.
    static std::string readPem(const std::string& path);
    // The public half of a private key; empty when it is not one.
    static std::string publicOf(const std::string& privatePem);
};

} // namespace VexCore
