#pragma once

#include <string>

// Authenticated encryption of short texts (saved sign-in records, request fields) under a key
// text that comes from the settings.
//
// Each message gets a fresh random 16-byte salt and 12-byte nonce. The AES-256 key is
// PBKDF2-HMAC-SHA256(key text, salt, kHvEncryptIterations); the text is sealed with AES-256-GCM
// and its 16-byte tag. The result is the standard Base64 text (with padding) of
//   salt (16) | nonce (12) | ciphertext (as long as the text) | tag (16)
// so two encryptions of one text differ, and any change to the result is detected.

constexpr int kHvEncryptIterations = 100000;

// Empty on failure (the random source or the cipher failed).
std::string EncryptAES(const std::string& plain, const std::string& keyText);

// True and `plain` set only when the text is well-formed Base64 of a message sealed under this
// key text and unchanged. On any failure `plain` is left as it was.
bool DecryptAES(const std::string& cipherText, const std::string& keyText, std::string& plain);
