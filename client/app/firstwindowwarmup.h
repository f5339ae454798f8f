#pragma once

#include <QString>

#include <memory>

class QThread;

// What the first window would otherwise wait for on the application's thread, done on threads
// of their own while the start goes on to that window:
// - Qt's font database filled (fontconfig's configuration and font list) and a family
//   resolved, the image format plugins loaded (any picture read loads them all) and the time
//   zone read (a picture's cache key carries its file's time). The database and the plugins
//   are shared and thread-safe; the font engines and the picture the thread makes are its own
//   and go with it.
// - the session bus connected: Qt's accessibility bridge asks for it when a button first gets
//   its text, and without a bus libdbus tries to start one (a fork) before it gives up; then
//   the sign-in window's first pictures decoded (PreparedPictures), which its first paint draws.
// Needs the application object; waits for its threads when it goes.
class FirstWindowWarmUp
{
public:
    FirstWindowWarmUp(const QString& family, const QString& picture);
    ~FirstWindowWarmUp();

    FirstWindowWarmUp(const FirstWindowWarmUp&) = delete;
    FirstWindowWarmUp& operator=(const FirstWindowWarmUp&) = delete;

private:
    std::unique_ptr<QThread> m_fonts;
    std::unique_ptr<QThread> m_busAndPictures;
};
