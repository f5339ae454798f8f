#pragma once

#include <QJsonObject>
#include <QString>

namespace conf {

// Whole-file JSON reading and writing for the settings files.
class ConfigFile
{
public:
    // The file's top-level object; an empty object for a missing, unreadable or damaged file
    // (ok tells which), so that every section keeps what it holds.
    static QJsonObject read(const QString& path, bool* ok = nullptr);

    // Indented UTF-8 JSON, members in key order, replacing the old file in one step so that
    // a failed write never leaves half a file behind.
    static bool write(const QString& path, const QJsonObject& object);
};

} // namespace conf
