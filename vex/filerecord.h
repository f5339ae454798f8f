#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace LibVex {

// One record of a version's meta document ("files").
struct FileRecord
{
    int num = 0;
    int index = 0;
    std::string type;     // "F" whole file, "X" diff against the previous version, "D" folder
    std::string folder;   // as the document gives it
    std::string relPath;  // the same, checked and relative to the install root
    int64_t fileVer = 0;  // version in which the file last changed
    int64_t oriSize = -1; // installed size
    int64_t zipSize = -1; // gzip payload size
    int64_t xdSize = -1;  // diff payload size
    std::string oriHex;   // SHA-256 of the installed file
    std::string zipHex;   // SHA-256 of the gzip payload
    std::string zip;      // payload kind: "gz" whole file, "xd" diff
    int queType = 0;
    int retryCount = 0;
    int mode = -1;        // permission bits ("mode", octal text); -1 when the record gives none

    bool isDir() const { return type.find('D') != std::string::npos; }
    bool isDiff() const { return type.find('X') != std::string::npos; }
    bool isFile() const { return isDiff() || type.find('F') != std::string::npos; }
    int64_t payloadSize() const { return isDiff() ? xdSize : zipSize; }
    // The same file fetched whole, as the retry pass and fresh installs do.
    FileRecord asWholeFile() const
    {
        FileRecord whole = *this;
        if (whole.isDiff()) {
            whole.type = "F";
            whole.zip = "gz";
        }
        return whole;
    }
};

// A version's meta document: its information texts and its records.
struct MetaDocument
{
    std::map<std::string, std::string> info;
    std::vector<FileRecord> files;
    std::string text(const std::string& key) const
    {
        const auto it = info.find(key);
        return it == info.end() ? std::string() : it->second;
    }
};

// Decimal value of a version text; text that is no number gives 0.
int64_t VersionValue(const std::string& text);

} // namespace LibVex
