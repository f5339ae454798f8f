#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The messenger's resource pack "resource.pak" beside the program: a zip archive sealed with
// the messenger's file pair (CryptFileDevice). init() reads it once and inflates every entry
// straight into memory; readFile() then hands out an entry's bytes by its path in the archive.
class PakReader
{
public:
    enum Result {
        Ok = 0,
        Missing = 1,      // no pack in the program folder
        NotOpened = 2,    // the pack does not open with the file pair
        NotZip = 3,       // the plaintext is not a zip archive
        NoCount = 4,      // the entry count cannot be read
        BadEntry = 5,     // an entry's name is unusable (absolute, "..", empty) or repeated
        BadData = 6,      // an entry does not inflate or fails its checksum
    };

    static PakReader* Instance();

    // 0 on success, else the code of the step that failed; a failure leaves the table empty.
    int init();
    // Another folder than the program's; for the pack tools and the test programs.
    int initFrom(const QString& packPath);
    bool isLoaded() const { return m_loaded; }
    // The bytes stored under the path (exact, case-sensitive); empty with a logged error when
    // the pack holds no such file.
    QByteArray readFile(const QString& path) const;
    // The same, handed over: the entry leaves the table, for whoever keeps the bytes itself (the
    // picture tree Qt serves the pack's pictures from), so that they are held once.
    QByteArray takeFile(const QString& path);
    QStringList fileNames() const { return m_files.keys(); }

    // Whether a name from an archive may become a key: relative, without "." or ".." parts.
    static bool isSafeEntryName(const QString& name);

private:
    PakReader() = default;
    void clear();

    QMap<QString, QByteArray> m_files;
    bool m_loaded = false;
};
