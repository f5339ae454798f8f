#pragma once

#include <QString>

#include <optional>

// Space on the volumes that hold game folders.
class DiskSpace
{
public:
    // Bytes the calling user may still write on the volume that holds path. A path that does
    // not exist yet is measured on the volume of its nearest existing parent, since that is
    // where it will be made. Nothing when no such volume can be read.
    static std::optional<quint64> availableBytes(const QString& path);

    // Total size of the files below a folder: hidden files and nested folders count, symbolic
    // links are not followed (a link to elsewhere must not count that place's files). 0 when
    // path is no folder.
    static quint64 folderSize(const QString& path);
};
