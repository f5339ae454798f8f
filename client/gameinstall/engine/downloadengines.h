#pragma once

#include "downloadengine.h"

#include <QString>

#include <memory>

// Makes download engines from the module, which is loaded on the first call and kept.
class DownloadEngines
{
public:
    // Null, with the reason in error, when the module is missing, damaged or of another version.
    // Any thread.
    static std::unique_ptr<DownloadEngine> create(QString* error);
};
