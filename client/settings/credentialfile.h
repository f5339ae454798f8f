#pragma once

#include <QString>

#include <functional>

namespace conf {

// How the saved sign-in pair reaches its encrypted file. The sign-in side supplies both
// (LoginFile::read and LoginFile::write fit as they are); without them the pair lives in
// memory only. Each answers false when the file could not be read or written.
struct CredentialFile
{
    std::function<bool(const QString& path, QString* id, QString* credential)> read;
    std::function<bool(const QString& path, const QString& id, const QString& credential)> write;
};

} // namespace conf
