#pragma once

#include <QString>
#include <QThread>

#include <memory>

// What the first window's first text and first picture would otherwise do on the application's
// thread, done on a thread of its own while the start goes on to that window: Qt's font
// database filled (fontconfig's configuration and font list) and a family resolved, the image
// format plugins loaded (any picture read loads them all) and the time zone read (a picture's
// cache key carries its file's time). The database and the plugins are shared and thread-safe;
// the font engines and the picture the thread makes are its own and go with it.
class FirstWindowWarmUp
{
public:
    // Needs the application object; the thread must be waited for before it goes.
    static std::unique_ptr<QThread> start(const QString& family, const QString& picture);
};
