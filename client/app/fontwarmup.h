#pragma once

#include <QString>
#include <QThread>

#include <memory>

// Fills Qt's font database (fontconfig's configuration and font list) and resolves a family on
// a thread of its own, while the start goes on to the first window, whose first text would
// otherwise do it on the application's thread. The database is shared and thread-safe; the
// font engines the thread makes are its own and go with it.
class FontWarmUp
{
public:
    // Needs the application object; the thread must be waited for before it goes.
    static std::unique_ptr<QThread> start(const QString& family);
};
